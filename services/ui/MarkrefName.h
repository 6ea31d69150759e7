#pragma once

namespace CoreGame {

// Names of scene objects looked up with MarkRef.
struct MarkrefName {
    static constexpr const char* UI_USERNAME = "UI_USERNAME";
    static constexpr const char* PanelSafeArea = "PanelSafeArea";
    static constexpr const char* PanelFullscreen = "PanelFullscreen";
};

}  // namespace CoreGame
