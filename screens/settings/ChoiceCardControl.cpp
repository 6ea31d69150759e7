/*
 * Turns a click on a chooser tile into a change of theme. The tile's index goes into the profile
 * first, then the cards on the board and the previews in the settings are refreshed, and last the
 * chosen mark moves to the clicked tile. Tiles hold no links to each other: the old mark is
 * cleared through the settings manager's tile list.
 */
#include "screens/settings/ChoiceCardControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "screens/profile/UserProfile.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/effects/Sounds.h"
#include "table/host/AllCardAndBg.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "toolkit/base/Locator.h"

void ChoiceCardControl::Start() {
    FindServices();
    if (button) {
        // The listener keeps a Ref and tests it, so a click that comes once the Ref is empty does
        // nothing.
        engine::Ref<ChoiceCardControl> self(this);
        button->onClick.AddListener([self] {
            if (self) self->PressChoice();
        });
    }
}

// Fills empty references only, so PressChoice can call it again and pick up a service that Start
// did not find.
void ChoiceCardControl::FindServices() {
    if (!userProfile) userProfile = CoreGame::Locator<UserProfile>::Instance();
    if (!gameSettingsManager) gameSettingsManager = CoreGame::Locator<GameSettingsManager>::Instance();
}

void ChoiceCardControl::SetChosen(bool chosen) {
    if (imgchoice) imgchoice->alpha = chosen ? 1.0f : 0.0f;
}

bool ChoiceCardControl::IsChosen() const { return imgchoice && imgchoice->alpha > 0.5f; }

void ChoiceCardControl::DespawnData() { engine::Pools::Despawn(&gameObject()); }

void ChoiceCardControl::PressChoice() {
    if (Sounds* s = Sounds::Instance()) Sounds::Play(s->Btn_Clicked);
    // The sound is played before this test, so a tile with the flag unset still clicks but changes
    // nothing.
    if (!isLock) return;
    FindServices();
    UserProfile* profile = userProfile.Get();
    if (!profile) return;

    // With no board on screen `cards` stays null, and the choice is just stored in the profile.
    SolitaireGameplayController* board = gameSettingsManager ? gameSettingsManager->BoardOnScreen() : nullptr;
    SolitaireGameplayCardController* cards = board ? board->CardController.Get() : nullptr;
    switch (typeCard) {
        case TypeCard::cardface:
            profile->SetInUseCardFace(idcard);
            if (cards)
                for (auto& tile : cards->Cards)
                    if (tile) tile->UpdateCardface();
            break;
        case TypeCard::cardback:
            profile->SetInUseCardback(idcard);
            if (cards)
                for (auto& tile : cards->Cards)
                    if (tile) tile->UpdateCardback();
            break;
        case TypeCard::background:
            profile->SetInUseBackground(idcard);
            break;
        case TypeCard::unknow: break;
    }
    if (GameSettingsManager* settings = gameSettingsManager.Get()) {
        // Comes after the setter above, because the previews are drawn from the indices the
        // profile holds now.
        settings->RefreshPreviews();
        if (typeCard == TypeCard::background) settings->ApplyBackground();
        for (auto& tile : settings->listtmp)
            if (tile) tile->SetChosen(false);
    }
    // Must follow the loop, which clears the mark of every listed tile, this one included.
    SetChosen(true);
}
