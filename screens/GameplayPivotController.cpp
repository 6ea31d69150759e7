/*
 * Toggles the game layer first and then sets the matching screen status; an unset GameplayPivot
 * skips only the toggle, so the status still changes.
 */
#include "screens/GameplayPivotController.h"

#include "engine/core/GameObject.h"
#include "screens/GameplaySceneController.h"

void GameplayPivotController::SetToSolitaire(bool) {
    if (GameplayPivot) GameplayPivot->gameObject().SetActive(true);
    GameplaySceneController::Setstatus(GameplaySceneController::GameStatus::Solitaire);
}

void GameplayPivotController::SetToHome(bool) {
    if (GameplayPivot) GameplayPivot->gameObject().SetActive(false);
    GameplaySceneController::Setstatus(GameplaySceneController::GameStatus::Home);
}
