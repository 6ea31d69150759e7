#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/ui/CoreTweenPosition.h"

namespace CoreGame::Loading {

// Stands in for the leaderboard screen while there is no game server: one line per board with the
// player's own value, and a close button. Made under "PanelSafeArea" on first use, then reused.
class LeaderboardPlaceholder : public engine::Cloneable<LeaderboardPlaceholder> {
public:
    struct Row {
        std::string caption;  // "MOST OF WIN" ...
        std::string name;     // the player's display name
        long long value = 0;
    };

    engine::Ref<CoreTweenPosition> tweenPosition;
    struct Line {
        engine::Ref<engine::ui::Text> caption, name, value;
    };
    std::vector<Line> lines;
    engine::Ref<engine::ui::Button> closeButton;
    bool isShow = false;

    // Finds (or makes) the panel, fills it and slides it in.
    static LeaderboardPlaceholder* Open(const std::vector<Row>& rows);

    void Awake() override;
    void Show(const std::vector<Row>& rows);
    void Hide();
};

}  // namespace CoreGame::Loading
