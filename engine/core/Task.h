#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace engine {

namespace detail {

struct TaskPromiseBase {
    WaitSlot slot;                 // this task's own frame-loop waits
    WaitSlot* waiter = nullptr;    // the routine or task awaiting this one
    std::coroutine_handle<> self;
    std::coroutine_handle<>* owner = nullptr;  // the Task object's handle, cleared if torn down
    TaskPromiseBase* prev = nullptr;
    TaskPromiseBase* next = nullptr;
    Scheduler* scheduler = nullptr;
    bool finished = false;
    bool detached = false;
    // Its awaiter went away first (a routine stopped with its object): a failure then has nobody
    // left to handle it, but it was not left unhandled either.
    bool abandoned = false;
    std::exception_ptr error;

    TaskPromiseBase() {
        scheduler = ActiveScheduler();
        if (scheduler) scheduler->LinkTask(this);
    }
    ~TaskPromiseBase() {
        if (scheduler) {
            scheduler->Dequeue(&slot);
            if (!finished) scheduler->UnlinkTask(this);
        }
        if (waiter) waiter->awaited = nullptr;
        if (slot.awaited) {
            slot.awaited->waiter = nullptr;
            slot.awaited->abandoned = true;
        }
        if (owner) *owner = nullptr;
    }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    WaitSlot* Slot() { return &slot; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    // The error is kept until Result rethrows it or, for a dropped task, Complete logs it.
    void unhandled_exception() { error = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            Complete(h.promise(), h);
        }
        void await_resume() const noexcept {}
    };
    // Suspending at the end keeps the frame, and with it the value or error, until the Task is
    // released.
    FinalAwaiter final_suspend() noexcept { return {}; }
    static void Complete(TaskPromiseBase& base, std::coroutine_handle<> h) noexcept;
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    void return_void() {}
};

}  // namespace detail

// An asynchronous step: starts at once, runs up to its first wait, and is always resumed on the
// frame loop. It may be awaited by a routine or another task, or dropped (it then runs to its end).
template <class T = void>
class Task {
public:
    struct promise_type : detail::TaskPromise<T> {
        Task get_return_object() {
            auto h = std::coroutine_handle<promise_type>::from_promise(*this);
            this->self = h;
            return Task(h);
        }
    };

    Task() = default;
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) { Own(); }
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Release();
            handle_ = std::exchange(o.handle_, nullptr);
            Own();
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool IsValid() const { return static_cast<bool>(handle_); }
    // An empty Task counts as done, so awaiting one does not suspend; await_resume then throws.
    bool IsDone() const { return !handle_ || Promise().finished; }
    bool Failed() const { return handle_ && Promise().finished && Promise().error; }
    // The result of a finished task (rethrows its failure).
    decltype(auto) Result() {
        // Needs a valid, finished task. The parentheses in the return below make it a reference
        // into the coroutine frame, so it must not be used after the Task is released.
        if (Promise().error) std::rethrow_exception(Promise().error);
        if constexpr (!std::is_void_v<T>) return (*Promise().value);
    }

    struct Awaiter {
        Task* task;
        bool await_ready() const noexcept { return task->IsDone(); }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            detail::WaitSlot* s = h.promise().Slot();
            auto& p = task->Promise();
            if (p.waiter) Log::Error("Task awaited twice at once");
            s->kind = detail::WaitKind::Task;
            s->resume = h;
            // The link is made in both directions: Complete finds the waiter through p.waiter, and
            // either destructor can detach the other side.
            s->awaited = &p;
            p.waiter = s;
        }
        // The result by value: the awaited task is often a temporary of the co_await expression.
        std::conditional_t<std::is_void_v<T>, void, T> await_resume() {
            if (!task->handle_) throw std::runtime_error("task torn down");
            if constexpr (std::is_void_v<T>) {
                task->Result();
            } else {
                return std::move(task->Result());
            }
        }
    };
    Awaiter operator co_await() & { return Awaiter{this}; }
    Awaiter operator co_await() && { return Awaiter{this}; }

private:
    explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) { Own(); }
    promise_type& Promise() const {
        // handle_ is untyped so that the promise, whose base does not know T, can hold a pointer
        // to it. The typed handle is rebuilt from the address.
        return std::coroutine_handle<promise_type>::from_address(handle_.address()).promise();
    }
    // The promise stores the address of handle_, so each move has to register the new place.
    void Own() {
        if (handle_) Promise().owner = &handle_;
    }
    void Release() {
        if (!handle_) return;
        auto& p = Promise();
        // Cleared first, because the frame may outlive this Task and its destructor would
        // otherwise write to a handle that no longer exists.
        p.owner = nullptr;
        if (p.finished) {
            handle_.destroy();
        } else {
            p.detached = true;  // runs on; frees itself when it ends
        }
        handle_ = nullptr;
    }
    std::coroutine_handle<> handle_;
};

namespace detail {

inline void TaskPromiseBase::Complete(TaskPromiseBase& base, std::coroutine_handle<> h) noexcept {
    base.finished = true;
    if (base.scheduler) base.scheduler->UnlinkTask(&base);
    WaitSlot* w = std::exchange(base.waiter, nullptr);
    Scheduler* s = base.scheduler;
    if (base.detached) {
        if (base.error) {
            const LogLevel level = base.abandoned ? LogLevel::Info : LogLevel::Error;
            const std::string what = base.abandoned ? "Task left by its stopped awaiter ended in" : "Unhandled error in task";
            try {
                std::rethrow_exception(base.error);
            } catch (const std::exception& e) {
                Log::Write(level, what + ": " + e.what());
            } catch (...) {
                Log::Write(level, what);
            }
        }
        h.destroy();
    }
    // Last step: resuming the waiter may destroy this task's frame.
    if (w) {
        w->awaited = nullptr;
        if (s) s->Resume(w);
    }
}

}  // namespace detail
}  // namespace engine
