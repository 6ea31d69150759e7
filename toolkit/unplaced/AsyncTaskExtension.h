#pragma once

// Fire-and-forget wrappers for tasks, and a test for a finished task.
// Nothing in the game uses it yet.

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Task.h"

namespace AsyncTaskExtension {

// True for an empty task and for one that has finished (well or not).
template <class T>
bool IsCompleted(const engine::Task<T>& task) {
    return !task.IsValid() || task.IsDone();
}

namespace detail {
template <class T>
engine::Task<void> AwaitAndDrop(engine::Task<T> task) {
    co_await task;
}
inline void LogFailure(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Unhandled error in task: ") + e.what());
    } catch (...) {
        engine::Log::Error("Unhandled error in task");
    }
}
}  // namespace detail

// Fire and forget: the task runs on, its result is dropped, and a failure reaches the frame loop's
// error log instead of vanishing with the task.
template <class T>
void WrapErrors(engine::Task<T> task) {
    if (!task.IsValid()) return;
    engine::Task<void> step = detail::AwaitAndDrop(std::move(task));
    // A task that had already failed ends the step at once; dropping a finished step logs nothing.
    if (step.Failed()) {
        try {
            step.Result();
        } catch (...) {
            detail::LogFailure(std::current_exception());
        }
    }
}

}  // namespace AsyncTaskExtension
