/*
 * Registers the button in the locator and answers whether a move can be taken back right now,
 * leaving the undo itself to the gameplay driver.
 */
#include "screens/gameplay/GameplayUndoButtonController.h"

#include "screens/gameplay/GameplaySceneController.h"
#include "table/model/SolitairePlayingData.h"
#include "toolkit/base/Locator.h"

void GameplayUndoButtonController::Awake() { CoreGame::Locator<GameplayUndoButtonController>::Set(this); }

std::string GameplayUndoButtonController::NoneLeftText() const {
    return "You have no undo left. Do you want to watch video to get undo?";
}

void GameplayUndoButtonController::UndoAction(const UserInfo& userInfo) {
    Run(userInfo);
}

bool GameplayUndoButtonController::Use(const UserInfo&) {
    GameplaySceneController* driver = Driver();
    // False means no move was taken back, as with AutoCompleteNotificating set or the game already
    // completed.
    if (!driver || driver->AutoCompleteNotificating) return false;
    SolitairePlayingData* game = driver->Game();
    if (!game || game->isCompleted()) return false;
    return driver->Undo();
}
