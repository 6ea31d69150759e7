#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/server/UserLeaderboard.h"
#include "services/ui/CoreTweenPosition.h"
#include "services/ui/LeaderboardButton.h"
#include "services/ui/LeaderboardItem.h"

namespace CoreGame::Loading {

// The leaderboard screen: one tab per board and the top rows of the chosen one, fetched from the
// game server under the device account. Registers itself in the instance registry when it wakes.
// Rows and tabs come from object pools and go back to them. Rows of a load that was overtaken (a
// tab chosen meanwhile) are dropped, so a slow reply never shows under another board's tab.
class CoreLeaderboard : public engine::Cloneable<CoreLeaderboard> {
public:
    using Boards = std::vector<std::pair<std::string, std::string>>;  // board id, caption, in order

    static constexpr const char* kLastIndexKey = "LEADERBOARD_LAST_INDEX";
    static constexpr std::int32_t kRows = 20;
    static constexpr const char* kRowPool = "LeaderboardItem";
    static constexpr const char* kTabPool = "LeaderboardButton";

    engine::Ref<CoreTweenPosition> tweenPosition;
    std::vector<CoreGame::UserLeaderboard> leaderboards;  // the rows of the last load
    engine::Ref<engine::ui::Button> buttonHome;
    engine::Ref<engine::GameObject> contentPanel;
    engine::Ref<engine::GameObject> btnContentPanel;
    engine::Ref<LeaderboardItem> itemPrefab;
    engine::Ref<Sample::Scripts::Leaderboard::LeaderboardButton> btnPrefab;
    std::vector<engine::Ref<LeaderboardItem>> items;
    std::vector<engine::Ref<Sample::Scripts::Leaderboard::LeaderboardButton>> buttons;
    engine::Ref<engine::ui::Text> txtTitle;
    bool isShow = false;

    void Awake() override;

    // Builds the tabs, slides in and loads the remembered board.
    engine::Task<> Show(Boards boards);
    // Slides in and loads one board (the second with time sub-scores); nothing calls these.
    engine::Task<> Show(std::string id);
    engine::Task<> Show(std::string id, bool subScore);
    // Fetches the board's top rows and adds them; earlier rows stay (a tab click clears them first).
    engine::Task<> LoadLeaderboard(std::string id, bool subScore);
    void Clear();
    void Hide();
    bool IsShow() const { return isShow; }

    // "2:05s" for 125: minutes, then seconds in two digits.
    static std::string TimeText(std::int64_t seconds);

private:
    std::uint64_t loads_ = 0;  // numbers each load; only the latest one adds its rows
};

// The "LeaderBoard" template: a dimmer, a panel with the title, a tab row, the row list and the
// home button; the row and tab templates sit inactive beside them.
engine::GameObject* BuildLeaderboard(engine::GameObject* parent);

}  // namespace CoreGame::Loading
