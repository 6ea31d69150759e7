#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/server/UserLeaderboard.h"

namespace CoreGame::Loading {

// One row of the leaderboard screen: rank, name and score (or the time text the screen put in the
// row's sub-score).
class LeaderboardItem : public engine::Cloneable<LeaderboardItem> {
public:
    engine::Ref<engine::ui::Image> imgRank;  // left as the scene data made it
    engine::Ref<engine::ui::Text> txtRank;
    engine::Ref<engine::ui::Text> txtUsername;
    engine::Ref<engine::ui::Text> txtScore;

    void SetInfo(const CoreGame::UserLeaderboard& row);
    void ClearInfo();
};

}  // namespace CoreGame::Loading
