/*
 * Locks and unlocks the gameplay screen's buttons and writes the score text. SetButtonInteract
 * keeps the shared isHasAnim flag the inverse of the last request it accepted.
 */
#include "screens/GameplaySceneController.h"

#include <string>

#include "table/board/SolitaireGameplayController.h"
#include "toolkit/base/Locator.h"

bool GameplaySceneController::isHasAnim = false;

void GameplaySceneController::Awake() { CoreGame::Locator<GameplaySceneController>::Set(this); }

void GameplaySceneController::SetButtonInteract(bool isInteract) {
    SolitaireGameplayController* board = SolitaireGameplay.Get();
    // Leaves before isHasAnim is touched, so auto-complete keeps both flag and buttons as they
    // are.
    if (board && board->AutoplayRunning) return;
    isHasAnim = !isInteract;
    for (auto* button : {&NewGameButtonObject, &HintButtonObject, &SettingButtonObject, &BackButtonObject})
        if (*button) (*button)->interactable = isInteract;
    if (UndoButtonObject) {
        // Without a board or its data, undo stays locked even when the others unlock.
        bool hasMove = board && board->Data && !board->Data->Moves.empty();
        UndoButtonObject->interactable = isInteract && hasMove;
    }
}

void GameplaySceneController::ResetUI(bool isInteract) { SetButtonInteract(isInteract); }

void GameplaySceneController::UpdateScore(long score) {
    if (txtScore) txtScore->text = "Score " + std::to_string(score);
}

void GameplaySceneController::StartGame() {}

void GameplaySceneController::AutoPlay() {}
