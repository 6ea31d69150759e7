#pragma once

#include <functional>

#include "engine/core/Routine.h"

// Timed routines; start them on one of your components (`StartCoroutine(FuncGO::JumpFrame(...))`),
// so they stop, without running their action, when its object is deactivated or destroyed.
namespace FuncGO {

// The action after n frames (n <= 0: at once, before StartCoroutine returns).
engine::Routine JumpFrame(std::function<void()> action, int n);
// The action at the end of the n-th frame (n = 1: the end of this frame).
engine::Routine JumpEndFrame(std::function<void()> action, int n);
// The action after that many seconds of game time; 0 or less still waits for the next frame.
engine::Routine delayCoroutine(std::function<void()> action, float seconds);
engine::Routine delayCoroutineRealtime(std::function<void()> action, float seconds);
// The action once the condition, tested once a frame, holds. No time-out.
engine::Routine WaitCoroutine(std::function<bool()> condition, std::function<void()> action);

}  // namespace FuncGO
