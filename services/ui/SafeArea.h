#pragma once

#include "engine/core/GameObject.h"

namespace CoreGame::Loading {

// The scene object named "PanelSafeArea" (found with MarkRef). A scene built without one gets a
// canvas of our own instead, with a log line, so a dialog still shows and can be answered.
engine::GameObject* PanelSafeAreaOrCanvas();

}  // namespace CoreGame::Loading
