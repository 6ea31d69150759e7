/*
 * Carries the steps shared by the won-game popups, from opening to the next deal. OpenWinPopup
 * lets the rating prompt go first, ShowMovesAndTime fills the labels from the board, and
 * HideForNextGame starts a new game once the popup has hidden.
 */
#include "screens/popups/WinPopups.h"

#include <string>
#include <utility>

#include "engine/ui/Text.h"
#include "screens/common/ScorePush.h"
#include "screens/common/ScreenSound.h"
#include "screens/popups/PopupAnimation.h"
#include "screens/popups/PopupRating.h"
#include "table/board/SolitaireGameplayController.h"
#include "toolkit/FuncStr.h"

using Solitaire::Scripts::User_Profile::LeaderboardId;

void OpenWinPopup(LeaderboardId best, const std::function<void()>& show) {
    PlayScreenSound(&Sounds::Popup);
    // True means the prompt has taken over `show` or already run it, so calling it here as well
    // would open the popup twice.
    if (!PopupRating::CheckAndShowRating(show)) show();
    PushOnePoint(best);
    PushOnePoint(LeaderboardId::solitaire_most_play);
    PushOnePoint(LeaderboardId::solitaire_most_win);
}

float ShowMovesAndTime(const GameplayNavigation& gameplay, engine::ui::Text* moves, engine::ui::Text* time) {
    SolitaireGameplayController* board = gameplay.Board();
    const SolitairePlayingData* game = board && board->Data ? board->Data.get() : nullptr;
    const float t = game ? game->Time : 0.0f;
    if (moves) moves->text = std::to_string(game ? game->Moves.size() : 0);
    if (time) time->text = FuncStr::secondToString(t);
    return t;
}

void HideForNextGame(PopupAnimation* popup, std::shared_ptr<ScreenNavigation> screens, std::function<void()> before,
                     std::function<void()> after) {
    PlayScreenSound(&Sounds::Btn_Clicked);
    if (!popup) return;
    popup->hide(false, [screens = std::move(screens), before = std::move(before), after = std::move(after)] {
        // Runs ahead of the deal so that it can still change which stage is dealt, as the stage
        // popup's retry does.
        if (before) before();
        ScreenNavigation::Of(screens).Gameplay().NewGameplayButton();
        if (after) after();
    });
}
