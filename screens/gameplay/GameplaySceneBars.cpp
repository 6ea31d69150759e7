// The gameplay screen driver, the bars: the bottom bar and its buttons, locked and unlocked for
// the board, the auto-complete offer on the hint button, and what the buttons forward to the
// board (hint, undo, reshuffle, auto-complete, the hand side, the settings).
#include "screens/gameplay/GameplaySceneController.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/ui/Canvas.h"
#include "screens/common/ScreenSound.h"
#include "screens/gameplay/GameplayBottomButtonsController.h"
#include "screens/popups/PopupAutoComplete.h"
#include "screens/settings/GameSettingsManager.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/model/SolitairePlayingData.h"
#include "table/views/SolitaireGameplayMoveAnimationFunction.h"
#include "toolkit/base/FuncGORoutines.h"
#include "toolkit/base/Locator.h"

namespace {
// Changes only whether the button can be pressed, not whether it is visible; an unassigned button
// is skipped.
void ShowButton(const engine::Ref<engine::ui::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}
}  // namespace

// Dropped while the board autoplays, so nothing can unlock the buttons AutoPlay locked, and
// `isHasAnim` keeps its value too.
void GameplaySceneController::SetButtonInteract(bool isInteract) {
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    if (board && board->AutoplayRunning) return;
    isHasAnim = !isInteract;
    for (auto* button :
         {&NewGameButtonObject, &HintButtonObject, &SettingButtonObject, &BackButtonObject, &ShuffleButtonObject})
        ShowButton(*button, isInteract);
    // Undo needs a move to take back as well: on a fresh deal it stays locked while the other
    // buttons unlock.
    SolitairePlayingData* game = Game();
    ShowButton(UndoButtonObject, isInteract && game && !game->Moves.empty());
}

// Setting `lastTime` to 0 makes Update redraw the time as soon as the game's time is above 0. The
// auto-complete check follows 0.1 s later, through a Ref because the screen may be gone by then.
void GameplaySceneController::ResetUI(bool isInteract) {
    SetButtonInteract(isInteract);
    ShowHintButtonFace(false);
    lastTime = 0;
    engine::Ref<GameplaySceneController> self = this;
    StartCoroutine(FuncGO::delayCoroutine(
        [self] {
            if (self) self->UpdateAutoButton();
        },
        0.1f));
}

// Refreshes undo alone, leaving the other buttons and `isHasAnim` untouched; like
// SetButtonInteract, it does nothing during autoplay.
void GameplaySceneController::UpdateUndoButton() {
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    if (board && board->AutoplayRunning) return;
    SolitairePlayingData* game = Game();
    ShowButton(UndoButtonObject, game && !game->Moves.empty());
}

// The offer needs a board that is not autoplaying and an unfinished game that can finish itself;
// otherwise it is taken down. `ComboCount` is the inverse of the offer, and is left alone while
// there is no board or autoplay runs.
void GameplaySceneController::UpdateAutoButton() {
    bool show = false;
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    if (board && !board->AutoplayRunning) {
        SolitairePlayingData* game = board->Data.get();
        show = game && game->isAutocompleable() && !game->isCompleted();
        board->ComboCount = !show;
    }
    ShowAutoplayNotification(show);
}

// Acts only on a change, so repeated checks open the popup once per offer. While the flag is set,
// Hint, Undo and Shuffle refuse with the lock sound.
void GameplaySceneController::ShowAutoplayNotification(bool show) {
    if (show == AutoCompleteNotificating) return;
    AutoCompleteNotificating = show;
    if (show) PopupAutoComplete::Active();
    ShowHintButtonFace(show);
}

// Picture and caption are independent: a missing sprite or an empty caption leaves what the button
// already shows.
void GameplaySceneController::ShowHintButtonFace(bool autoComplete) {
    const std::shared_ptr<const engine::Sprite>& sprite = autoComplete ? SprBtnAuto : SprBtnHint;
    if (HintButtonImage && sprite) HintButtonImage->sprite = sprite;
    const std::string& caption = autoComplete ? TxtBtnAuto : TxtBtnHint;
    if (HintButtonCaption && !caption.empty()) HintButtonCaption->text = caption;
}

void GameplaySceneController::AutoPlay() {
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    if (!board || board->AutoplayRunning) return;
    // Has to run before the board starts: once `AutoplayRunning` is set, the same call would take
    // the offer down and skip `ComboCount`.
    UpdateAutoButton();
    // Locked directly and not through SetButtonInteract, so `isHasAnim` does not change here.
    for (auto* button : {&NewGameButtonObject, &HintButtonObject, &UndoButtonObject, &SettingButtonObject,
                         &BackButtonObject, &ShuffleButtonObject})
        ShowButton(*button, false);
    if (StopEffectWinButtonObject) StopEffectWinButtonObject->SetActive(false);
    engine::Ref<GameplaySceneController> self = this;
    // The callback passes false, so the end of autoplay does not unlock the buttons.
    board->Autoplay([self] {
        if (self) self->ResetUI(false);
    });
}

// False has three causes: the offer is up, there is no board, or the board found no hint. Only the
// first plays the lock sound.
bool GameplaySceneController::Hint() {
    if (AutoCompleteNotificating) {
        PlayScreenSound(&Sounds::Btn_Lock);
        return false;
    }
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    return board && board->Hint();
}

bool GameplaySceneController::Undo() {
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    // The board's Undo is tested last, so no move is taken back while the offer is up.
    if (AutoCompleteNotificating || !board || !board->Undo()) {
        PlayScreenSound(&Sounds::Btn_Lock);
        return false;
    }
    PlayScreenSound(&Sounds::Card_Undo);
    return true;
}

bool GameplaySceneController::Shuffle() {
    if (AutoCompleteNotificating) {
        PlayScreenSound(&Sounds::Btn_Lock);
        return false;
    }
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    if (!board || !board->Shuffle()) return false;
    // One sound per available shuffle card, kept between 1 and 4: a value of 7 gives four sounds,
    // at 0, 0.25, 0.5 and 0.75 s, and a value of 0 still gives one.
    int n = std::min(SolitaireGameplayController::shuffleCardsAvailable, 4);
    if (n <= 0) n = 1;
    for (int i = 0; i < n; ++i)
        StartCoroutine(FuncGO::delayCoroutine([] { PlayScreenSound(&Sounds::Card_Shuffle); }, 0.25f * static_cast<float>(i)));
    return true;
}

// A press while the board is busy is ignored without a sound. The settings manager is looked up on
// first use and again if the kept reference is empty.
void GameplaySceneController::SettingButton() {
    if (!IsSolitaireGameplayReady()) return;
    if (!gameSettingsManager) gameSettingsManager = CoreGame::Locator<GameSettingsManager>::Instance();
    if (gameSettingsManager) gameSettingsManager->OpenSetting();
    PlayScreenSound(&Sounds::Btn_Clicked);
}

// No board counts as ready, so the settings can be opened without one.
bool GameplaySceneController::IsSolitaireGameplayReady() const {
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    return !board || !board->isInBusy();
}

void GameplaySceneController::RightHand(bool right) {
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    if (!board) return;
    board->RightHand(right);
    // The animation helper is optional; it switches after the board has been given the new side.
    if (board->anim) board->anim->SwitchHand();
}

void GameplaySceneController::SetBottomBar(bool shown) {
    if (!BottomButtons) return;
    if (shown) BottomButtons->Show(0.0f);
    else BottomButtons->Hide(0.0f);
}

void GameplaySceneController::SetHomeButtons(bool shown) {
    Home().SetGroupControlButtonStatus(shown);
}

// The counterpart of ShowAllGameplay, which brings back only the bottom bar and changes neither
// the home buttons nor the screen status.
void GameplaySceneController::ShowHomeScene() {
    SetBottomBar(false);
    SetHomeButtons(true);
    ShowScreen(GameStatus::Home);
}

void GameplaySceneController::ShowAllGameplay() { SetBottomBar(true); }

// Touches only entries 1 and 2 of `SceneCanvases`: entry 0 and those from 3 on keep their state.
// With two entries only entry 1 changes, and empty ones are skipped.
void GameplaySceneController::SetSolitaireCanvasActive(bool active) {
    for (size_t i = 1; i < SceneCanvases.size() && i < 3; ++i)
        if (SceneCanvases[i]) SceneCanvases[i]->gameObject().SetActive(active);
}
