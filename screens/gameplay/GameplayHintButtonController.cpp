/*
 * Decides what a press on the hint button does, and whether it costs anything. Use returns true
 * only when the driver showed a hint, and that result alone makes the base class spend one.
 */
#include "screens/gameplay/GameplayHintButtonController.h"

#include "screens/gameplay/GameplaySceneController.h"
#include "screens/popups/PopupYouLose.h"
#include "table/model/SolitairePlayingData.h"
#include "toolkit/base/Locator.h"

void GameplayHintButtonController::Awake() { CoreGame::Locator<GameplayHintButtonController>::Set(this); }

std::string GameplayHintButtonController::NoneLeftText() const {
    return "You have no hint left. Do you want to watch video to get hint?";
}

void GameplayHintButtonController::HintAction(const UserInfo& userInfo) {
    Run(userInfo);
}

// False sends the click on to read the count; a missing or finished game takes that way too and is
// turned down in Use.
bool GameplayHintButtonController::UseWithoutCount() {
    GameplaySceneController* driver = Driver();
    SolitairePlayingData* game = driver ? driver->Game() : nullptr;
    if (!game || game->isCompleted() || !game->isAutocompleable()) return false;
    driver->AutoPlay();
    return true;
}

bool GameplayHintButtonController::Use(const UserInfo&) {
    GameplaySceneController* driver = Driver();
    SolitairePlayingData* game = driver ? driver->Game() : nullptr;
    if (!game || game->isCompleted()) return false;
    // Tested again because the game may have changed while the count was read or the video played.
    if (game->isAutocompleable()) {
        driver->AutoPlay();
        return false;
    }
    // Must come before Hint(), which also returns false while the auto-complete offer is up;
    // without this test that would open the lose popup.
    if (driver->AutoCompleteNotificating) return false;
    if (!driver->Hint()) {
        PopupYouLose::Active();
        return false;
    }
    return true;
}
