/*
 * Writes one row's texts or blanks them, skipping labels that are not set.
 */
#include "services/ui/LeaderboardItem.h"

namespace CoreGame::Loading {

void LeaderboardItem::SetInfo(const CoreGame::UserLeaderboard& row) {
    if (txtRank) txtRank->text = row.rank;
    if (txtUsername) txtUsername->text = row.name;
    // A score of "1200" with a subscore of "02:15" shows "02:15".
    if (txtScore) txtScore->text = row.subscore.empty() ? row.score : row.subscore;
}

void LeaderboardItem::ClearInfo() {
    for (engine::ui::Text* t : {txtRank.Get(), txtUsername.Get(), txtScore.Get()})
        if (t) t->text.clear();
}

}  // namespace CoreGame::Loading
