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
    // Shown in place of the rows while they cannot be fetched; the load is tried again meanwhile.
    static constexpr const char* kUnreachableText = "The game server can't be reached.\nThe scores show once it can.";
    static constexpr float kRetrySeconds = 5.0f;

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
    engine::Ref<engine::ui::Text> txtNotice;  // the word shown when the rows cannot be fetched
    bool isShow = false;

    void Awake() override;
    // Tries a failed load again while the screen is on screen.
    void Update() override;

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
    // Slid in by a Show and not hidden since, whether or not its rows have come.
    bool IsOnScreen() const { return onScreen_; }

    // "2:05s" for 125: minutes, then seconds in two digits.
    static std::string TimeText(std::int64_t seconds);

private:
    void SlideIn();
    void SetUnreachable(bool unreachable);
    engine::Task<> Retry();

    std::uint64_t loads_ = 0;  // numbers each load; only the latest one adds its rows
    bool onScreen_ = false;
    bool loading_ = false;      // the latest load has not ended
    bool unreachable_ = false;  // the latest load could not fetch its rows
    float retryIn_ = 0.0f;
    std::string lastId_;
    bool lastSubScore_ = false;
};

// The "LeaderBoard" template: a dimmer, a panel with the title, a tab row, the row list and the
// home button; the row and tab templates sit inactive beside them.
engine::GameObject* BuildLeaderboard(engine::GameObject* parent);

}  // namespace CoreGame::Loading
