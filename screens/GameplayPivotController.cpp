#include "screens/GameplayPivotController.h"

#include "screens/GameplaySceneController.h"

void GameplayPivotController::SetToSolitaire(bool) {
    GameplaySceneController::Setstatus(GameplaySceneController::GameStatus::Solitaire);
}

void GameplayPivotController::SetToHome(bool) {
    GameplaySceneController::Setstatus(GameplaySceneController::GameStatus::Home);
}
