/*
 * Keeps the stored settings, the volumes, the popup's icons and the running board in step. A
 * button handler flips or sets a value through a setter, which stores it and applies its effect,
 * and then plays the click. The settings popup and the theme chooser replace each other on screen,
 * and each change of visibility is followed by HoldBoard, so the play clock follows what is shown.
 * SpawnChoice fills `listtmp` with one tile per catalogue entry, the tiles use that list to move
 * the chosen mark, and ClosePopupsetting empties it.
 */
#include "screens/settings/GameSettingsManager.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/store/Prefs.h"
#include "screens/settings/ChoiceCardControl.h"
#include "screens/profile/UserProfile.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/board/SolitaireGameplayTouchController.h"
#include "table/effects/Sounds.h"
#include "table/host/AllCardAndBg.h"
#include "table/views/SolitaireGameplayBackgroundController.h"
#include "table/views/SolitaireGameplayMoveAnimationFunction.h"
#include "toolkit/base/Locator.h"
#include "toolkit/layout/FitReso.h"

namespace {

bool IsOn(const char* key) { return engine::Prefs::Current().GetInt(key, 1) == 1; }
void Store(const char* key, bool on) { engine::Prefs::Current().SetInt(key, on ? 1 : 0); }

void Click() {
    if (Sounds* s = Sounds::Instance()) Sounds::Play(s->Btn_Clicked);
}

// Opacity alone would leave a hidden popup catching touches, so the three properties change
// together. HoldBoard reads blocksRaycasts while IsSettingShowing and IsChoiceShowing read alpha,
// and they agree as long as popups are switched through here.
void Show(engine::ui::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

void SetSprite(engine::ui::Image* image, const GameSettingsManager::SpritePtr& sprite) {
    if (image) image->sprite = sprite;
}

void ApplyMusicVolume(bool on) { engine::Audio::SetVolume(engine::AudioBus::Music, on ? 1.0f : 0.0f); }
// Interface sounds have no setting of their own: they follow the sound setting.
void ApplySoundVolumes(bool on) {
    engine::Audio::SetVolume(engine::AudioBus::Sound, on ? 1.0f : 0.0f);
    engine::Audio::SetVolume(engine::AudioBus::Interface, on ? 1.0f : 0.0f);
}

} // namespace

bool GameSettingsManager::MusicIsOn() { return IsOn(MUSIC_STATUS_KEY); }
bool GameSettingsManager::SoundIsOn() { return IsOn(SOUND_STATUS_KEY); }
bool GameSettingsManager::IsRightHand() { return IsOn(IS_RIGHT_HAND_KEY); }
bool GameSettingsManager::Is1Card() { return IsOn(IS_1_CARD_KEY); }

void GameSettingsManager::SetMusicIsOn(bool on) {
    if (on == MusicIsOn()) return;
    Store(MUSIC_STATUS_KEY, on);
    ApplyMusicVolume(on);
}

void GameSettingsManager::SetSoundIsOn(bool on) {
    if (on == SoundIsOn()) return;
    Store(SOUND_STATUS_KEY, on);
    ApplySoundVolumes(on);
    PaintSound(on);
}

void GameSettingsManager::SetIs1Card(bool one) {
    if (one == Is1Card()) return;
    // Stored before the touch is bound again below, so that the new binding finds the new value.
    Store(IS_1_CARD_KEY, one);
    PaintDraw(one);
    // The running board's touch is bound afresh so the next stock tap draws by the new count;
    // the game's own draw count (hints, auto-complete) stays.
    SolitaireGameplayController* board = BoardOnScreen();
    if (board && board->touchController) board->touchController->InitData();
}

// The board is left as it is here; ClosePopup lays it out for the stored side.
void GameSettingsManager::SetIsRightHand(bool right) {
    PaintHand(right, false);
    Store(IS_RIGHT_HAND_KEY, right);
}

void GameSettingsManager::PaintSound(bool on) { SetSprite(imgeSound.Get(), on ? sfxOn : sfxOff); }

// The two images are always opposite: `one` true gives draw1 the on sprite and draw3 the off
// sprite, false the reverse.
void GameSettingsManager::PaintDraw(bool one) {
    SetSprite(draw1.Get(), one ? drawOn : drawOff);
    SetSprite(draw3.Get(), one ? drawOff : drawOn);
}

// For example, (true, true) writes "Right Hand" and (false, false) writes "Left".
void GameSettingsManager::PaintHand(bool right, bool withSide) {
    if (txtHand) txtHand->text = std::string(right ? "Right" : "Left") + (withSide ? " Hand" : "");
    SetSprite(imgeHand.Get(), right ? handRightOn : handLeftOn);
}

// Either popup is enough to hold the clock. Callers switch both popups first and call this once
// afterwards, so going from one popup to the other does not release the hold in between.
void GameSettingsManager::HoldBoard() {
    auto shown = [](const engine::Ref<engine::ui::CanvasGroup>& group) { return group && group->blocksRaycasts; };
    overlap_.Set(shown(popupSetting) || shown(popupChoice), ScreenNavigation::Of(navigation).gameplay);
}

void GameSettingsManager::Awake() { CoreGame::Locator<GameSettingsManager>::Set(this); }

// The setters return early when the value is unchanged, so they would do nothing with the stored
// values at start. The volumes and icons are therefore applied directly.
void GameSettingsManager::Start() {
    userProfile = CoreGame::Locator<UserProfile>::Instance();
    ApplyMusicVolume(MusicIsOn());
    bool sound = SoundIsOn();
    ApplySoundVolumes(sound);
    PaintSound(sound);
    PaintDraw(Is1Card());
    PaintHand(IsRightHand(), true);
    // Tall screens get a larger chooser title.
    if (FitReso::IS_SAMSUNG_S10 && choiceTxt) choiceTxt->fontSize = 88;
}

void GameSettingsManager::OnMusicButtonPressed() {
    SetMusicIsOn(!MusicIsOn());
    Click();
}

// The new volumes are set before the click is played, so a click on either of those buses is
// already heard, or silent, by the new setting.
void GameSettingsManager::OnSoundButtonPressed() {
    SetSoundIsOn(!SoundIsOn());
    Click();
}

void GameSettingsManager::OnHandButtonPressed() {
    SetIsRightHand(!IsRightHand());
    Click();
}

// Not a toggle: the argument is the wanted state, true for one card. Pressing the option already
// in use plays the click and changes nothing else.
void GameSettingsManager::OnCardButtonPressed(bool _bool) {
    SetIs1Card(_bool);
    Click();
}

// Show writes an alpha of 0 or 1, so half tells the two apart; an unset popup counts as hidden.
bool GameSettingsManager::IsSettingShowing() const { return popupSetting && popupSetting->alpha > 0.5f; }
bool GameSettingsManager::IsChoiceShowing() const { return popupChoice && popupChoice->alpha > 0.5f; }

GameSettingsManager::SpritePtr GameSettingsManager::FacePreview(int index) {
    AllCardAndBg* catalogue = AllCardAndBg::Instance();
    const CardPicture* set = catalogue ? catalogue->CardPicture(index) : nullptr;
    // The preview is at index 11, so a set needs at least 12 sprites; one with 11 ends at index 10
    // and gives no preview.
    if (!set || static_cast<int>(set->listCardPicture.size()) <= kFacePreviewSprite) return nullptr;
    return set->listCardPicture[kFacePreviewSprite];
}

void GameSettingsManager::RefreshPreviews() {
    // Looked up again when empty, so a refresh does not depend on Start having found the profile.
    if (!userProfile) userProfile = CoreGame::Locator<UserProfile>::Instance();
    UserProfile* profile = userProfile.Get();
    AllCardAndBg* catalogue = AllCardAndBg::Instance();
    if (!profile || !catalogue) return;
    // A null preview is assigned too, so an index without a picture clears the image instead of
    // leaving the previous theme's.
    SetSprite(customCardFace.Get(), FacePreview(profile->InUseCardFace()));
    SetSprite(customCardBack.Get(), catalogue->GetCardBack(profile->InUseCardback()));
    SetSprite(customBackground.Get(), catalogue->GetBackGround(profile->InUseBackground()));
}

void GameSettingsManager::ApplyBackground() {
    SolitaireGameplayBackgroundController::UpdateUIAll();
}

SolitaireGameplayController* GameSettingsManager::BoardOnScreen() const {
    return ScreenNavigation::Of(navigation).Gameplay().Board();
}

void GameSettingsManager::OpenSetting() {
    // Opened last, on top: the in-game menu that opens it lies in the same canvas.
    transform().SetAsLastSibling();
    Show(popupSetting.Get(), true);
    HoldBoard();
    RefreshPreviews();
    // The start's long label would stand beside the switch's short one ("Right Hand", then
    // "Left"): the open popup always shows the short one, beside its row's "Hand".
    PaintHand(IsRightHand(), false);
}

void GameSettingsManager::ClosePopup() {
    Show(popupSetting.Get(), false);
    HoldBoard();
    if (SolitaireGameplayController* board = BoardOnScreen()) {
        // The hand switch in the popup only stored and painted the side; this is where a running
        // board takes it over.
        board->RightHand(IsRightHand());
        if (board->anim) board->anim->SwitchHand();
    }
    Click();
}

// `typeCard` carries a TypeCard value as a plain int: 1 for faces, 2 for backs, 3 for backgrounds.
// The popups are switched before anything is checked, so without a catalogue or a template the
// chooser still opens, with no tiles added.
void GameSettingsManager::SpawnChoice(int typeCard) {
    Click();
    Show(popupSetting.Get(), false);
    Show(popupChoice.Get(), true);
    HoldBoard();

    AllCardAndBg* catalogue = AllCardAndBg::Instance();
    if (!catalogue || !choiceTemplate) return;
    int count = 0;
    const char* title = nullptr;
    SpritePtr logo;
    switch (static_cast<TypeCard>(typeCard)) {
        case TypeCard::background:
            title = "BACKGROUND";
            logo = imgebg;
            count = static_cast<int>(catalogue->background.size());
            break;
        case TypeCard::cardback:
            title = "CARD BACK";
            logo = imagecb;
            count = static_cast<int>(catalogue->cardBack.size());
            engine::Log::Info("card backs: " + std::to_string(count));
            break;
        case TypeCard::cardface:
            title = "CARD FACE";
            logo = imagecf;
            count = static_cast<int>(catalogue->cardPicture.size());
            break;
        default: return; // the chooser stays empty
    }
    if (choiceTxt) choiceTxt->text = title;
    SetSprite(imgelogo.Get(), logo);

    engine::ObjectPool& pool = engine::Pools::Get("ChoiceCard");
    for (int i = 0; i < count; ++i) {
        auto* tile = pool.Spawn(*choiceTemplate, content.Get());
        if (!tile) continue;
        tile->typeCard = static_cast<TypeCard>(typeCard);
        // The loop index is the catalogue index, and it is what PressChoice later stores in the
        // profile.
        tile->idcard = i;
        // Other values have already returned in the switch, so the last branch is reached for 1,
        // the card faces, alone.
        SpritePtr picture = typeCard == 3   ? catalogue->GetBackGround(i)
                            : typeCard == 2 ? catalogue->GetCardBack(i)
                                            : FacePreview(i);
        SetSprite(tile->imgCard.Get(), picture);
        // Each tile starts unmarked, whatever state it was spawned in; the one in use is marked
        // after the loop.
        tile->SetChosen(false);
        listtmp.emplace_back(tile);
    }

    // The profile's index is outside input: one past the end of the catalogue (or below 0) marks
    // no tile rather than reading past the list.
    UserProfile* profile = userProfile ? userProfile.Get() : CoreGame::Locator<UserProfile>::Instance();
    if (!profile) return;
    // The same 3, 2, else order as for the pictures picks the matching index. With 5 tiles, an
    // index of 4 marks the last one and 5 marks none.
    int inUse = typeCard == 3 ? profile->InUseBackground() : typeCard == 2 ? profile->InUseCardback() : profile->InUseCardFace();
    if (inUse < 0 || inUse >= static_cast<int>(listtmp.size())) return;
    if (listtmp[static_cast<size_t>(inUse)]) listtmp[static_cast<size_t>(inUse)]->SetChosen(true);
}

// The way back from SpawnChoice: the settings popup returns and the tiles go. The previews need no
// refresh here, since PressChoice has already done it.
void GameSettingsManager::ClosePopupsetting() {
    Show(popupSetting.Get(), true);
    Show(popupChoice.Get(), false);
    HoldBoard();
    for (auto& tile : listtmp)
        if (tile) engine::Destroy(&tile->gameObject());
    // SpawnChoice appends to this list and then uses the catalogue index as a position in it, so
    // it has to be empty before the chooser is filled again. With leftovers from another kind,
    // index 0 would mark an old tile.
    listtmp.clear();
    Click();
}
