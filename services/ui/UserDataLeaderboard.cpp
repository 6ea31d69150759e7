/*
 * Looks up the leaderboard screen, builds one when none is registered, and hands it five boards as
 * pairs of key and caption.
 */
#include "engine/core/GameObject.h"
#include "services/server/UserData.h"
#include "services/ui/CoreLeaderboard.h"
#include "services/ui/SafeArea.h"
#include "toolkit/base/Locator.h"

namespace Solitaire::Scripts::User_Profile {

using CoreGame::Loading::CoreLeaderboard;

void UserData::ShowLeaderBoard() {
    CoreLeaderboard::Boards boards = {
        {"solitaire_most_win", "MOST OF WIN"},
        {"solitaire_most_play", "MOST OF PLAYED"},
        {"solitaire_best_score_classic", "CLASSIC"},
        {"solitaire_best_score_day", "CHALLENGE"},
        {"solitaire_best_score_stage", "STAGE"},
    };
    // A registered screen is reused, so opening the boards again builds nothing new.
    CoreLeaderboard* screen = CoreGame::Locator<CoreLeaderboard>::Instance();
    if (!screen) {
        engine::GameObject* parent = CoreGame::Loading::PanelSafeAreaOrCanvas();
        engine::Instantiate([parent] { return CoreGame::Loading::BuildLeaderboard(parent); });
        screen = CoreGame::Locator<CoreLeaderboard>::Instance();  // it registered itself as it woke
    }
    // Still null when the build registered no screen; the call then ends without showing anything.
    if (screen) screen->Show(std::move(boards));  // runs on; a failed fetch is logged, no rows shown
}

}  // namespace Solitaire::Scripts::User_Profile
