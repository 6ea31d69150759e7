#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace CoreGame::Loading {
class CoreLeaderboard;
}

namespace Sample::Scripts::Leaderboard {

// One tab of the leaderboard screen. A click clears the rows, loads this tab's board, marks this
// tab as the chosen one and runs the selection action (which remembers the tab).
class LeaderboardButton : public engine::Cloneable<LeaderboardButton> {
public:
    engine::Ref<engine::ui::Button> btnLeaderboard;
    engine::Ref<engine::ui::Text> tmpStringID;
    engine::Ref<engine::ui::Image> BtnImage;
    std::shared_ptr<const engine::Sprite> select;
    std::shared_ptr<const engine::Sprite> deselect;
    engine::Ref<CoreGame::Loading::CoreLeaderboard> coreLeaderboard;

    void Init(const std::string& id, const std::string& caption, std::function<void()> action);
    // Clears the rows and loads the board, not waiting for it.
    void ShowLeaderboard(const std::string& id);
    void ClearInfo();
    void Select(bool selected);

    const std::string& id() const { return id_; }

private:
    std::string id_;
};

}  // namespace Sample::Scripts::Leaderboard
