#pragma once
// What the two result popups of a won game share: opening (with the rating prompt first when it is
// due) and the points it pushes, the won game's moves and time, and leaving for the next game.

#include <functional>

#include <memory>

#include "screens/common/ScreenNavigation.h"
#include "services/server/LeaderboardId.h"

namespace engine::ui {
class Text;
}
class PopupAnimation;

// Plays the popup clip, runs `show` now or after the rating prompt when that is due, then pushes a
// point to `best` and to the played and won boards.
void OpenWinPopup(Solitaire::Scripts::User_Profile::LeaderboardId best, const std::function<void()>& show);
// Writes the moves and the play time of the game on the gameplay screen's board; returns that
// time (0 without a game).
float ShowMovesAndTime(const GameplayNavigation& gameplay, engine::ui::Text* moves, engine::ui::Text* time);
// The click sound; the popup hides, then `before` runs, a new game starts on the gameplay screen,
// and `after` runs. Nothing without a popup.
void HideForNextGame(PopupAnimation* popup, std::shared_ptr<ScreenNavigation> screens,
                     std::function<void()> before = {}, std::function<void()> after = {});
