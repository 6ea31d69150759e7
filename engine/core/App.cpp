/*
 * Runs the engine's frame loop and carries components through waking, starting, updating and
 * destruction. Components enter one flat list as they wake, and each frame walks that list by
 * index in a fixed order: input, fixed steps, Start and Update, routines, LateUpdate, drawing,
 * then cleanup. Callbacks may change the list during a walk, so a removed component leaves a null
 * slot that is squeezed out at the end of the frame. Queued destroys, scene loads and posted
 * functions also wait for that point. The outer loop paces the frames and rests when nothing on
 * screen changes and no wake time is due.
 */
#include "engine/core/App.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneState.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

namespace detail {
void SetCurrentInput(Input* input);
void SetInFixedStep(bool on);
}  // namespace detail

namespace {
// The App made last. Each App remembers the one before it and puts it back when it goes, so nested
// Apps must be destroyed in reverse order of construction.
App* current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;

bool IsTransform(const Component* c) { return c == &c->gameObject().transform(); }
}  // namespace

App* App::Current() { return current; }

App::App() {
    previous_ = current;
    current = this;
    Time::Reset();
    input_ = std::make_unique<Input>();
    detail::SetCurrentInput(input_.get());
    scheduler_ = std::make_unique<detail::Scheduler>();
    detail::SetActiveScheduler(scheduler_.get());
    scenes_ = std::make_unique<SceneState>();
    live_.reserve(1024);
    pendingDestroy_.reserve(64);
    destroyBatch_.reserve(64);
}

App::~App() {
    shuttingDown_ = true;
    // An App that goes without a final Step still tells its components it is quitting, while they
    // all exist.
    if (!quitDelivered_) DeliverQuit();
    // Objects go first (OnDisable, OnDestroy), then services, then suspended coroutines.
    while (!scenes_->scenes.empty()) {
        Scene* sc = scenes_->scenes.back().get();
        while (!sc->Roots().empty()) {
            GameObject* g = sc->Roots().back().get();
            DestroyNow(g);
            // DestroyNow returns at once for an object already marked destroyed and leaves it in
            // the list. Dropping it here keeps the loop from spinning on the same root forever.
            if (!sc->Roots().empty() && sc->Roots().back().get() == g) sc->roots_.pop_back();
        }
        scenes_->scenes.pop_back();
    }
    // Services go in reverse of the recorded order, so a later one can still use an earlier one
    // while it is torn down.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    scheduler_.reset();
    scenes_.reset();
    current = previous_;
    if (previous_) {
        detail::SetCurrentInput(previous_->input_.get());
        detail::SetActiveScheduler(previous_->scheduler_.get());
    } else {
        detail::SetCurrentInput(nullptr);
        detail::SetActiveScheduler(nullptr);
    }
}

// ---- lifecycle plumbing ----

void App::Register(Component* c) {
    // The component stores its own slot, which lets Unregister find it without a search. List
    // order is wake order, and so also the order of Start and Update.
    c->liveIndex_ = static_cast<int>(live_.size());
    live_.push_back(c);
}

void App::Unregister(Component* c) {
    if (c->liveIndex_ >= 0 && c->liveIndex_ < static_cast<int>(live_.size()) &&
        live_[static_cast<size_t>(c->liveIndex_)] == c) {
        // The slot is blanked, not erased: loops over the list hold an index and a count taken at
        // their start, and shifting entries would make them skip components.
        live_[static_cast<size_t>(c->liveIndex_)] = nullptr;
        liveHoles_ = true;
    }
    c->liveIndex_ = -1;
}

// Closes the gaps while keeping the order, and rewrites each stored slot. With A, null, B,
// component B moves from slot 2 to slot 1. It must not run while the list is being walked.
void App::CompactLive() {
    if (!liveHoles_) return;
    size_t w = 0;
    for (size_t i = 0; i < live_.size(); ++i) {
        if (!live_[i]) continue;
        live_[i]->liveIndex_ = static_cast<int>(w);
        live_[w++] = live_[i];
    }
    live_.resize(w);
    liveHoles_ = false;
}

void App::Wake(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    // A transform counts as awake and enabled but never joins the live list, so it gets no
    // lifecycle or frame callbacks.
    if (IsTransform(c)) {
        c->awoken_ = true;
        c->enabledState_ = true;
        return;
    }
    // Inside a build scope waking is put off, so Awake sees the finished object and not a
    // half-built one.
    if (building()) {
        pendingWake_.emplace_back(c);
        return;
    }
    c->awoken_ = true;
    Register(c);
    c->Awake();
    GameObject* go = c->gameObject_;
    // Tested again after Awake, which may have disabled the component, switched its object off, or
    // already led to OnEnable through another activation.
    if (c->enabled_ && !c->enabledState_ && !c->destroyed_ && go->activeInHierarchy_) {
        c->enabledState_ = true;
        c->OnEnable();
    }
}

void App::EndBuild() {
    // Scopes nest, and only the outermost one wakes what was built.
    if (--buildDepth_ > 0) return;
    // Everything built in the scope wakes now, in the order it was made.
    auto pending = std::move(pendingWake_);
    // The list is taken over first, because an Awake below may open a build scope of its own and
    // queue more. The entries are references, so a component destroyed in the meantime reads as
    // null and is passed over.
    pendingWake_.clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (c && !c->awoken_ && c->gameObject_->activeInHierarchy_) Wake(c);
    }
}

// Wakes or enables the object's own components before going down to its children. Both loops go by
// index and read the size each time, since callbacks may add components or children.
void App::Activated(GameObject* go) {
    go->activeInHierarchy_ = true;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (!c->awoken_) {
            Wake(c);
        } else if (c->enabled_ && !c->enabledState_ && !c->destroyed_) {
            c->enabledState_ = true;
            c->OnEnable();
        }
        if (!go->activeInHierarchy_) return;  // a callback turned it off again
    }
    for (size_t i = 0; i < go->children_.size(); ++i) {
        GameObject* ch = go->children_[i].get();
        // A child switched off by its own flag stays off along with its subtree. One already
        // active was reached through a callback and is not activated twice.
        if (ch->activeSelf_ && !ch->activeInHierarchy_) Activated(ch);
        if (!go->activeInHierarchy_) return;
    }
}

void App::Deactivated(GameObject* go) {
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (IsTransform(c)) continue;
        // enabledState_ records whether OnEnable has been answered by OnDisable, so the two stay
        // paired however the enabled flag changes in between.
        if (c->enabledState_) {
            c->enabledState_ = false;
            c->OnDisable();
        }
        // Coroutines stop even for a component that was already disabled.
        scheduler_->StopAll(c);
    }
    for (size_t i = 0; i < go->children_.size(); ++i) {
        GameObject* ch = go->children_[i].get();
        if (ch->activeInHierarchy_) Deactivated(ch);
    }
}

void App::QueueDestroy(Object* o, float delay) {
    // A time of -1 means the next destroy pass. Otherwise the due time is in game time: a delay of
    // 2 asked for at 10 falls due at 12.
    double at = delay > 0.0f ? Time::timeAsDouble() + delay : -1.0;
    pendingDestroy_.push_back({detail::RefBase(o), at});
}

static void CollectTree(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (auto& ch : g->children()) CollectTree(ch.get(), out);
}

void App::DestroyNow(GameObject* go) {
    if (!go || go->destroyed_) return;
    GameObject::StructureChanged();
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    // The whole tree is marked before any callback runs, so a callback that destroys part of it
    // again returns at once instead of freeing objects this function still points to.
    for (GameObject* g : tree) g->destroyed_ = true;
    // Every OnDisable in the tree runs before the first OnDestroy, parents before children.
    for (GameObject* g : tree) {
        g->activeInHierarchy_ = false;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->enabledState_ && !IsTransform(c)) {
                c->enabledState_ = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (IsTransform(c)) continue;
            scheduler_->StopAll(c);
            // A component that never woke gets no OnDestroy, since it had no Awake to undo.
            if (c->awoken_ && !c->destroyed_) c->OnDestroy();
            c->destroyed_ = true;
            Unregister(c);
        }
    }
    // Detach and free the tree.
    std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
    if (go->parent_) owner = &go->parent_->children_;
    else if (go->scene_) owner = &go->scene_->roots_;
    if (owner) {
        auto it = std::find_if(owner->begin(), owner->end(), [&](auto& p) { return p.get() == go; });
        if (it != owner->end()) {
            // Ownership is moved out before the slot is erased, so the owning list is already
            // consistent when destructors run.
            auto doomed = std::move(*it);
            owner->erase(it);
            doomed.reset();
        }
    }
    GameObject::StructureChanged();
}

void App::DestroyNow(Component* c) {
    if (!c || c->destroyed_ || IsTransform(c)) return;
    GameObject::StructureChanged();
    if (c->enabledState_) {
        c->enabledState_ = false;
        c->OnDisable();
    }
    scheduler_->StopAll(c);
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    Unregister(c);
    auto& comps = c->gameObject_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
    if (it != comps.end()) {
        auto doomed = std::move(*it);
        comps.erase(it);
    }
    GameObject::StructureChanged();
}

void App::ProcessDestroys() {
    // OnDestroy may destroy more; those go in the same frame end.
    for (int round = 0; round < 64 && !pendingDestroy_.empty(); ++round) {
        destroyBatch_.clear();
        std::swap(destroyBatch_, pendingDestroy_);
        const double now = Time::timeAsDouble();
        bool any = false;
        for (auto& p : destroyBatch_) {
            // Not due yet, so it goes back in the queue. If a round finds only such entries, the
            // loop ends.
            if (p.atTime >= 0.0 && now + 1e-6 < p.atTime) {
                pendingDestroy_.push_back(std::move(p));
                continue;
            }
            any = true;
            Object* o = p.target.GetObject();
            // The target may already be gone, for example when it was queued twice or its parent
            // was destroyed first.
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o)) DestroyNow(g);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyNow(c);
        }
        if (!any) break;
    }
    destroyBatch_.clear();
}

// ---- frame ----

void App::StartPass() {
    // The count is fixed up front, so components that wake during the pass get their Start in a
    // later one.
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->enabledState_ && !c->started_) {
            // Set before the call, so a pass begun from within Start cannot start the component
            // again.
            c->started_ = true;
            c->Start();
        }
    }
}

void App::Step(float dt) {
    if (inFrame_) {
        Log::Error("App::Step called inside a frame");
        return;
    }
    inFrame_ = true;
    Time::BeginFrame(dt);
    // A wake request that is now due has been met by this frame; the small margin covers a rest
    // that ended slightly early.
    if (wakeAt_ <= Time::realtimeAsDouble() + 1e-4) wakeAt_ = kNoWake;

    // 1. input
    input_->BeginFrame();
    if (events_ && !events_->Poll(*input_)) Quit();
    RunHooks(FramePhase::Input);

    // 2. fixed steps
    fixedAccumulator_ += Time::deltaTime();
    const double fixedDt = Time::fixedDeltaTime();
    int steps = 0;
    // Runs as many fixed steps as the saved time holds and carries the rest over: with a step of
    // 0.02 s, 0.05 s gives two steps and leaves 0.01 s. The tiny margin keeps rounding from
    // delaying a step by a frame.
    while (fixedAccumulator_ + 1e-7 >= fixedDt && steps < kMaxFixedStepsPerFrame) {
        // Without this, components woken since the last frame would miss the first fixed step, as
        // unstarted ones are skipped.
        if (steps == 0) StartPass();
        detail::SetInFixedStep(true);
        const size_t n = live_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = live_[i];
            if (c && c->enabledState_ && c->started_) c->FixedUpdate();
        }
        detail::SetInFixedStep(false);
        RunHooks(FramePhase::Fixed);
        fixedAccumulator_ -= fixedDt;
        ++steps;
    }
    // After a long frame the backlog is dropped and only the part of a step is kept, so slow
    // frames don't pile up ever more work. With 0.45 s saved and a 0.02 s step, eight steps leave
    // 0.29 s, which becomes 0.01 s.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = std::fmod(fixedAccumulator_, fixedDt);

    // 3. Start, Update
    StartPass();
    {
        const size_t n = live_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = live_[i];
            if (c && c->enabledState_ && c->started_) c->Update();
        }
    }
    RunHooks(FramePhase::Update);

    // 4. UI pointer events
    RunHooks(FramePhase::PointerEvents);

    // 5. routines
    scheduler_->RunFrameWaits();
    RunHooks(FramePhase::Routines);

    // 6. LateUpdate
    {
        const size_t n = live_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = live_[i];
            // A component woken during this frame's Update has not started, so its first
            // LateUpdate comes next frame.
            if (c && c->enabledState_ && c->started_) c->LateUpdate();
        }
    }
    RunHooks(FramePhase::LateUpdate);

    // 7. draw
    if (renderer_) renderer_->Render(*this);
    RunHooks(FramePhase::Draw);

    // 8. end of frame
    scheduler_->RunEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);

    // 9. destroys, scene loads, posted events
    ProcessDestroys();
    // Queued destroys are finished before scenes change, and the second pass takes those that the
    // change itself queued. Destroys queued by posted functions wait for the next frame.
    SceneManager::ProcessEndOfFrame();
    ProcessDestroys();
    DrainPosted();
    RunHooks(FramePhase::Cleanup);
    // No walk over the live list is under way here, so slots may move.
    CompactLive();
    if (hooksDirty_) {
        std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
        hooksDirty_ = false;
    }
    if (quitRequested_ && !quitDelivered_) DeliverQuit();
    inFrame_ = false;
}

void App::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void EventSource::WaitForEvent(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

int App::Run(float maxFps) {
    using Clock = std::chrono::steady_clock;
    const double frame = maxFps > 0 ? 1.0 / maxFps : 0.0;
    auto last = Clock::now();
    auto deadline = last;
    float dt = static_cast<float>(frame);
    double planned = 0.0;  // the rest this loop chose before the frame now due
    int quietFrames = 0;
    while (!quitRequested_) {
        Step(dt);
        if (quitRequested_) break;
        // A frame that changed something is followed by at least one more before resting, so
        // whatever reacts a frame late is seen.
        const bool busy = input_->Active() || !renderer_ || renderer_->FrameChanged();
        quietFrames = busy ? 0 : quietFrames + 1;
        // Rests only after two quiet frames in a row. Without a renderer every frame counts as
        // busy, so the loop never rests.
        const double rest = quietFrames >= 2 ? SecondsUntilWake() : 0.0;

        // Pace to the display: the next frame is due one frame after the last was due (vsync,
        // when it works, already held the present back that long).
        deadline += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frame));
        auto now = Clock::now();
        // More than one whole frame late: catching up would run a burst of frames with no pause
        // between them.
        if (deadline < now - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frame)))
            deadline = now;  // fell behind: start the cadence again
        if (deadline > now) std::this_thread::sleep_for(deadline - now);
        planned = 0.0;
        if (rest > 0.0 && !quitRequested_) {
            // Input or a posted event ends the rest early.
            if (events_) events_->WaitForEvent(rest);
            else std::this_thread::sleep_for(std::chrono::duration<double>(rest));
            planned = rest;
            deadline = Clock::now();
        }
        now = Clock::now();
        // A stall (debugger, dragged window) counts as at most 0.1 s beyond a planned rest.
        const double elapsed = std::chrono::duration<double>(now - last).count();
        // After a planned rest of 0.5 s, a gap of 0.52 s passes unchanged but one of 3 s becomes
        // 0.6 s. With no rest, 3 s becomes 0.1 s.
        dt = static_cast<float>(std::min(elapsed, planned + 0.1));
        last = now;
    }
    return 0;
}

int App::AddWakeSource(std::function<double()> secondsUntilNeeded) {
    wakeSources_.emplace_back(nextWakeId_, std::move(secondsUntilNeeded));
    return nextWakeId_++;
}

void App::RemoveWakeSource(int id) {
    std::erase_if(wakeSources_, [id](const auto& p) { return p.first == id; });
}

// Keeps the earliest request, in real time, so a later and longer one cannot postpone it.
void App::WakeWithin(double seconds) {
    wakeAt_ = std::min(wakeAt_, Time::realtimeAsDouble() + std::max(0.0, seconds));
}

double App::SecondsUntilWake() const {
    double best = kMaxRest;
    {
        // The lock is released before the wake sources are called, so one of them may call Post
        // without deadlocking.
        std::lock_guard<std::mutex> lock(postedMutex_);
        if (!posted_.empty()) return 0.0;
    }
    best = std::min(best, wakeAt_ - Time::realtimeAsDouble());
    best = std::min(best, scheduler_->SecondsUntilNextWait());
    for (const PendingDestroy& p : pendingDestroy_) {
        // A destroy without a delay needs a frame now. Stopped game time also gives 0, which
        // avoids dividing by zero below.
        if (p.atTime < 0.0 || Time::timeScale() <= 0.0f) return 0.0;
        // Turns game time into real time: 2 s left at a time scale of 0.5 is a rest of 4 s.
        best = std::min(best, (p.atTime - Time::timeAsDouble()) / Time::timeScale());
    }
    for (const auto& [id, fn] : wakeSources_) {
        if (best <= 0.0) break;
        if (fn) best = std::min(best, fn());
    }
    return std::max(0.0, best);
}

// Only sets a flag. The current frame runs to its end, where the components are told.
void App::Quit() { quitRequested_ = true; }

void App::DeliverQuit() {
    quitDelivered_ = true;
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = live_[i]; c && c->awoken_ && !c->destroyed_) c->OnApplicationQuit();
}

void App::SetPaused(bool paused) {
    const size_t n = live_.size();
    // Disabled components hear this too, as long as their object is active.
    for (size_t i = 0; i < n; ++i)
        if (Component* c = live_[i]; c && c->gameObject_->activeInHierarchy_) c->OnApplicationPause(paused);
}

void App::SetFocused(bool focused) {
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = live_[i]; c && c->gameObject_->activeInHierarchy_) c->OnApplicationFocus(focused);
}

int App::AddFrameHook(FramePhase phase, std::function<void()> fn) {
    hooks_.push_back({nextHookId_, phase, std::move(fn)});
    return nextHookId_++;
}

void App::RemoveFrameHook(int id) {
    for (auto& h : hooks_)
        if (h.id == id) {
            // Only blanked here, since hooks may be running by index; Step erases the entry at the
            // end of the frame.
            h.fn = nullptr;
            hooksDirty_ = true;
        }
}

void App::RunHooks(FramePhase phase) {
    const size_t n = hooks_.size();
    for (size_t i = 0; i < n; ++i)
        if (hooks_[i].phase == phase && hooks_[i].fn) {
            auto& fn = hooks_[i].fn;
            fn();
        }
}

void App::Post(std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        posted_.push_back(std::move(fn));
    }
    // Called after the lock is released, so the loop it wakes does not run straight into a held
    // mutex.
    if (EventSource* e = events_.get()) e->Wake();
}

void App::DrainPosted() {
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        if (posted_.empty()) return;
        // The functions run from a second list without the lock, so they may post more; those run
        // in the next frame. Swapping also reuses the storage of both lists.
        std::swap(posted_, postedRun_);
    }
    for (auto& fn : postedRun_)
        if (fn) fn();
    postedRun_.clear();
}

BuildScope::BuildScope() {
    // Without a current App the scope does nothing.
    if (App* a = App::Current()) a->BeginBuild();
}
BuildScope::~BuildScope() {
    if (App* a = App::Current()) a->EndBuild();
}

}  // namespace engine
