/*
 * Implements timed actions as coroutines that wait on an engine awaitable and then run the action
 * if one is set. Parameters are taken by value so that they live in the coroutine frame across the
 * waits.
 */
#include "engine/core/Routine.h"

#include <utility>

#include "toolkit/base/FuncGORoutines.h"
#include "toolkit/base/MonoHelperRoutines.h"

namespace FuncGO {

engine::Routine JumpFrame(std::function<void()> action, int n) {
    for (int i = 0;; ++i) {
        // The count is tested before waiting: n = 2 waits at i = 0 and i = 1 and acts at i = 2.
        if (i >= n) {
            if (action) action();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine JumpEndFrame(std::function<void()> action, int n) {
    for (int i = 0;; ++i) {
        if (i >= n) {
            if (action) action();
            co_return;
        }
        co_await engine::EndOfFrame{};
    }
}

engine::Routine delayCoroutine(std::function<void()> action, float seconds) {
    co_await engine::Seconds{seconds};
    if (action) action();
}

engine::Routine delayCoroutineRealtime(std::function<void()> action, float seconds) {
    co_await engine::SecondsRealtime{seconds};
    if (action) action();
}

engine::Routine WaitCoroutine(std::function<bool()> condition, std::function<void()> action) {
    co_await engine::Until{std::move(condition)};
    if (action) action();
}

}  // namespace FuncGO

namespace MonoHelper {

engine::Routine DoSomething(float seconds, std::function<void()> action) {
    co_await engine::Seconds{seconds};
    if (action) action();
    co_await engine::NextFrame{};
}

}  // namespace MonoHelper
