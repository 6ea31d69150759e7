#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Component;

namespace detail {

enum class WaitKind : uint8_t { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until, Frames, Task };

struct RoutineState;
struct TaskPromiseBase;

// What one suspended coroutine (a routine or a task) waits for.
struct WaitSlot {
    WaitKind kind = WaitKind::None;
    int64_t frame = 0;  // frame in which the wait began; for Frames the frame to reach
    double target = 0.0;
    const std::function<bool()>* predicate = nullptr;
    TaskPromiseBase* awaited = nullptr;
    std::coroutine_handle<> resume;
    int queueIndex = -1;
    bool inEndQueue = false;
    RoutineState* routine = nullptr;  // set for routine slots
};

// The frame loop's coroutine queues (frame step 5 and step 8).
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Suspend(WaitSlot* slot, std::coroutine_handle<> h, WaitKind kind, double value,
                 const std::function<bool()>* predicate);
    void Dequeue(WaitSlot* slot);
    void Resume(WaitSlot* slot);
    void RunFrameWaits();
    void RunEndOfFrame();

    RoutineState* Start(Component* owner, std::coroutine_handle<> root, RoutineState* state);
    void Stop(RoutineState* r);
    void StopAll(const Component* owner);
    bool StopById(const Component* owner, uint64_t id);
    size_t RoutineCount() const { return routines_.size(); }
    // Real seconds until the earliest wait can end: 0 for frame waits (next frame, frames,
    // conditions polled every frame), the time left for timed waits (scaled ones by the time
    // scale; never at scale 0), a large number when nothing waits.
    double SecondsUntilNextWait() const;

    // Live tasks, destroyed with the scheduler.
    void LinkTask(TaskPromiseBase* t);
    void UnlinkTask(TaskPromiseBase* t);

private:
    void Finish(RoutineState* r);
    void RunQueue(std::vector<WaitSlot*>& queue, bool endOfFrame);
    static void Compact(std::vector<WaitSlot*>& queue);

    std::vector<WaitSlot*> frameQueue_;
    std::vector<WaitSlot*> endQueue_;
    std::vector<RoutineState*> routines_;
    TaskPromiseBase* tasks_ = nullptr;
    uint64_t nextId_ = 1;
    bool tearingDown_ = false;
};

// The scheduler of the running App, or null.
Scheduler* ActiveScheduler();
void SetActiveScheduler(Scheduler* s);

struct RoutineState : WaitSlot {
    Component* owner = nullptr;
    uint64_t id = 0;
    int index = -1;
    std::coroutine_handle<> root;
    bool running = false;
    bool stopped = false;
    bool done = false;
    std::exception_ptr error;
};

inline void SuspendOn(WaitSlot* slot, std::coroutine_handle<> h, WaitKind kind, double value = 0.0,
                      const std::function<bool()>* predicate = nullptr) {
    if (Scheduler* s = ActiveScheduler()) s->Suspend(slot, h, kind, value, predicate);
}

}  // namespace detail

// Waits, usable with co_await inside a Routine or a Task.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SuspendOn(h.promise().Slot(), h, detail::WaitKind::NextFrame);
    }
    void await_resume() const noexcept {}
};

// Resumes after the frame has been drawn (frame step 8) of this frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SuspendOn(h.promise().Slot(), h, detail::WaitKind::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

// Scaled seconds; stands still at time scale 0. Zero or less still waits for the next frame.
struct Seconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SuspendOn(h.promise().Slot(), h, detail::WaitKind::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};

// Real (unscaled) seconds.
struct SecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SuspendOn(h.promise().Slot(), h, detail::WaitKind::SecondsRealtime, seconds);
    }
    void await_resume() const noexcept {}
};

// Tested once a frame from the next frame on; no time-out.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SuspendOn(h.promise().Slot(), h, detail::WaitKind::Until, 0.0, &predicate);
    }
    void await_resume() const noexcept {}
};

// n frames later; n <= 0 does not wait.
struct Frames {
    int count = 1;
    bool await_ready() const noexcept { return count <= 0; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SuspendOn(h.promise().Slot(), h, detail::WaitKind::Frames, count);
    }
    void await_resume() const noexcept {}
};

// A coroutine run by a component (Component::StartCoroutine). It runs at once up to its first wait
// and is resumed by the frame loop; it stops when its object is deactivated or destroyed or when it
// is stopped. A routine may co_await another routine, which then runs as part of it.
class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.parent) return p.parent;
                if (p.state) {
                    p.state->done = true;
                    p.state->error = p.error;
                }
                return std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        detail::WaitSlot* Slot() { return state; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await of a nested routine: it runs inline and resumes the caller when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) {
            child.promise().parent = h;
            child.promise().state = h.promise().state;
            return child;
        }
        void await_resume() {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() & { return Awaiter{handle_}; }
    Awaiter operator co_await() && { return Awaiter{handle_}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Names one started routine, for Component::StopCoroutine.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
