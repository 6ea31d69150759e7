#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace MonoHelper {

// Waits `seconds` of game time, runs the action when there is one, waits one more frame, ends.
engine::Routine DoSomething(float seconds, std::function<void()> action = nullptr);

}  // namespace MonoHelper
