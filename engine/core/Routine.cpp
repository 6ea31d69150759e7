/*
 * Parks suspended coroutines and resumes them from the frame loop once their waits are over.
 * Suspend files a slot in the frame queue or the end-of-frame queue, and RunFrameWaits and
 * RunEndOfFrame test the slots and resume the ready ones through Resume. Start runs a routine up
 * to its first wait, and routines end in Finish, which frees both state and coroutine frame.
 * Queues hold bare pointers, so a slot has to leave its queue before its memory goes; queueIndex
 * lets Dequeue find it without a search.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace engine::detail {
namespace {
Scheduler* g_active = nullptr;
constexpr double kTimeSlack = 1e-6;  // float steps summed in double land a hair short

void LogError(const std::exception_ptr& e, const char* what) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::Error(std::string(what) + ex.what());
    } catch (...) {
        Log::Error(std::string(what) + "unknown error");
    }
}
}  // namespace

Scheduler* ActiveScheduler() { return g_active; }
void SetActiveScheduler(Scheduler* s) { g_active = s; }

Scheduler::Scheduler() {
    frameQueue_.reserve(256);
    endQueue_.reserve(64);
    routines_.reserve(256);
}

Scheduler::~Scheduler() {
    tearingDown_ = true;
    while (!routines_.empty()) {
        RoutineState* r = routines_.back();
        // With running still set, Stop would only mark the routine, routines_ would not shrink and
        // this loop would not end.
        r->running = false;
        Stop(r);
    }
    // Suspended tasks: destroy their frames; each unlinks itself.
    std::vector<std::coroutine_handle<>> frames;
    // Handles are collected first, because reading next from a promise whose frame is already
    // destroyed would touch freed memory.
    for (TaskPromiseBase* t = tasks_; t; t = t->next) frames.push_back(t->self);
    for (auto h : frames) h.destroy();
    if (g_active == this) g_active = nullptr;
}

void Scheduler::Suspend(WaitSlot* slot, std::coroutine_handle<> h, WaitKind kind, double value,
                        const std::function<bool()>* predicate) {
    slot->kind = kind;
    slot->resume = h;
    slot->frame = Time::frameCount();
    slot->predicate = predicate;
    switch (kind) {
        case WaitKind::Seconds: slot->target = Time::timeAsDouble() + value; break;
        case WaitKind::SecondsRealtime: slot->target = Time::realtimeAsDouble() + value; break;
        // For Frames the field holds the goal instead of the start: a count of 3 in frame 10
        // stores 13.
        case WaitKind::Frames: slot->frame = Time::frameCount() + static_cast<int64_t>(value); break;
        default: break;
    }
    // A slot remembers a single queue position, so an older entry has to go before a new one is
    // recorded.
    Dequeue(slot);
    auto& q = kind == WaitKind::EndOfFrame ? endQueue_ : frameQueue_;
    slot->inEndQueue = kind == WaitKind::EndOfFrame;
    slot->queueIndex = static_cast<int>(q.size());
    q.push_back(slot);
}

void Scheduler::Dequeue(WaitSlot* slot) {
    if (slot->queueIndex < 0) return;
    auto& q = slot->inEndQueue ? endQueue_ : frameQueue_;
    // The entry is nulled, not erased, so the other slots' indices stay valid and a RunQueue in
    // progress can skip the hole.
    if (slot->queueIndex < static_cast<int>(q.size()) && q[static_cast<size_t>(slot->queueIndex)] == slot)
        q[static_cast<size_t>(slot->queueIndex)] = nullptr;
    slot->queueIndex = -1;
}

void Scheduler::Resume(WaitSlot* slot) {
    RoutineState* r = slot->routine;
    slot->kind = WaitKind::None;
    if (r) {
        if (r->stopped || r->done) return;
        // While this is set, a Stop from inside the coroutine only marks it; Finish follows below,
        // once control is back and the frame is no longer executing.
        r->running = true;
    }
    slot->resume.resume();
    if (r) {
        r->running = false;
        if (r->done || r->stopped) Finish(r);
    }
}

// The strict comparison makes even a zero-second wait begun in frame 10 last until frame 11.
// Frames compares with >= because its field is already the goal.
static bool Ready(const WaitSlot& s) {
    const int64_t frame = Time::frameCount();
    switch (s.kind) {
        case WaitKind::NextFrame: return frame > s.frame;
        case WaitKind::Seconds: return frame > s.frame && Time::timeAsDouble() + kTimeSlack >= s.target;
        case WaitKind::SecondsRealtime: return frame > s.frame && Time::realtimeAsDouble() + kTimeSlack >= s.target;
        case WaitKind::Until: return frame > s.frame && (!s.predicate || !*s.predicate || (*s.predicate)());
        case WaitKind::Frames: return frame >= s.frame;
        case WaitKind::EndOfFrame: return true;
        default: return false;
    }
}

void Scheduler::RunQueue(std::vector<WaitSlot*>& queue, bool endOfFrame) {
    // The size is fixed up front, so waits queued by resumed coroutines stay for the next run.
    // Access goes by index because those additions may reallocate the vector.
    const size_t n = queue.size();
    for (size_t i = 0; i < n; ++i) {
        WaitSlot* s = queue[i];
        if (!s) continue;
        bool ready = false;
        try {
            ready = Ready(*s);
        } catch (...) {
            // A condition that throws counts as not ready; its slot stays queued and is tested
            // again on the next run.
            LogError(std::current_exception(), "Error in a wait condition: ");
            ready = false;
        }
        if (!ready) continue;
        // Cleared before resuming, since the coroutine may queue the same slot again or end and
        // free it.
        queue[i] = nullptr;
        s->queueIndex = -1;
        Resume(s);
    }
    (void)endOfFrame;
    Compact(queue);
}

// Closes the holes in order and renumbers: [A, null, B] becomes [A, B], and B's index goes from 2
// to 1.
void Scheduler::Compact(std::vector<WaitSlot*>& queue) {
    size_t w = 0;
    for (size_t i = 0; i < queue.size(); ++i) {
        if (!queue[i]) continue;
        queue[i]->queueIndex = static_cast<int>(w);
        queue[w++] = queue[i];
    }
    queue.resize(w);
}

double Scheduler::SecondsUntilNextWait() const {
    double best = 1e30;
    for (const WaitSlot* s : frameQueue_) {
        if (!s) continue;
        switch (s->kind) {
            case WaitKind::Seconds: {
                const float scale = Time::timeScale();
                // Scaled time left is turned into real time: 2 seconds left at scale 0.5 are 4
                // real seconds.
                if (scale > 0.0f) best = std::min(best, std::max(0.0, (s->target - Time::timeAsDouble()) / scale));
                break;
            }
            case WaitKind::SecondsRealtime:
                best = std::min(best, std::max(0.0, s->target - Time::realtimeAsDouble()));
                break;
            case WaitKind::None:
            case WaitKind::Task: break;
            default: return 0.0;
        }
    }
    for (const WaitSlot* s : endQueue_)
        if (s) return 0.0;
    return best;
}

void Scheduler::RunFrameWaits() { RunQueue(frameQueue_, false); }
void Scheduler::RunEndOfFrame() { RunQueue(endQueue_, true); }

// Takes over state and root. Returns null when the routine ended before its first wait, as Finish
// has then deleted the state.
RoutineState* Scheduler::Start(Component* owner, std::coroutine_handle<> root, RoutineState* state) {
    state->owner = owner;
    state->routine = state;
    state->root = root;
    state->id = nextId_++;
    state->index = static_cast<int>(routines_.size());
    routines_.push_back(state);
    state->running = true;
    root.resume();
    state->running = false;
    if (state->done || state->stopped) {
        Finish(state);
        return nullptr;
    }
    return state;
}

void Scheduler::Stop(RoutineState* r) {
    if (r->running) {
        r->stopped = true;  // ends at its next wait
        return;
    }
    r->stopped = true;
    Finish(r);
}

void Scheduler::Finish(RoutineState* r) {
    // Queue and awaited task both point at this state, so both links are cut before it is deleted.
    Dequeue(r);
    if (r->kind == WaitKind::Task && r->awaited) {
        r->awaited->waiter = nullptr;
        r->awaited->abandoned = true;
    }
    if (r->error) LogError(r->error, "Unhandled error in routine: ");
    // Swap-remove keeps Stop cheap; order among routines is not observable.
    if (r->index >= 0 && r->index < static_cast<int>(routines_.size()) && routines_[static_cast<size_t>(r->index)] == r) {
        RoutineState* last = routines_.back();
        // The last entry fills the gap: removing index 1 of four moves entry 3 to 1 and updates
        // its index.
        routines_[static_cast<size_t>(r->index)] = last;
        last->index = r->index;
        routines_.pop_back();
    }
    auto root = r->root;
    delete r;
    if (root) root.destroy();
}

void Scheduler::StopAll(const Component* owner) {
    // Runs backwards because Finish moves the last entry into the freed place, and that one has
    // been visited already. The bounds check covers a Stop that removes more than one entry.
    for (size_t i = routines_.size(); i-- > 0;) {
        if (i >= routines_.size()) continue;
        RoutineState* r = routines_[i];
        if (r->owner == owner) Stop(r);
    }
}

bool Scheduler::StopById(const Component* owner, uint64_t id) {
    for (RoutineState* r : routines_) {
        if (r->id == id && r->owner == owner) {
            // Stop may change routines_, so the loop is left right after it.
            Stop(r);
            return true;
        }
    }
    return false;
}

void Scheduler::LinkTask(TaskPromiseBase* t) {
    t->prev = nullptr;
    t->next = tasks_;
    if (tasks_) tasks_->prev = t;
    tasks_ = t;
}

void Scheduler::UnlinkTask(TaskPromiseBase* t) {
    if (t->prev) t->prev->next = t->next;
    else if (tasks_ == t) tasks_ = t->next;
    if (t->next) t->next->prev = t->prev;
    // Cleared links make a second unlink harmless: with no neighbours and another head, nothing
    // changes.
    t->prev = t->next = nullptr;
}

}  // namespace engine::detail
