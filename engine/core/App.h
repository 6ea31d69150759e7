#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;
class Input;
class Scene;
struct SceneState;

// The steps of one frame, in order.
enum class FramePhase {
    Input,          // 1. input snapshot
    Fixed,          // 2. after each fixed step
    Update,         // 3. after the Update calls (tweens advance here)
    PointerEvents,  // 4. UI pointer events
    Routines,       // 5. after the routines' frame waits
    LateUpdate,     // 6. after the LateUpdate calls
    Draw,           // 7. after the renderer
    EndOfFrame,     // 8. after end-of-frame routines
    Cleanup,        // 9. after deferred destroys, scene loads and posted events
};

// Owns the scenes, the clock, the input snapshot and the backends, and runs the frame loop.
// One App is current at a time (the latest one made).
class App {
public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Current();

    void SetRenderer(std::unique_ptr<Renderer> r) { renderer_ = std::move(r); }
    void SetEventSource(std::unique_ptr<EventSource> s) { events_ = std::move(s); }
    Renderer* renderer() const { return renderer_.get(); }
    EventSource* eventSource() const { return events_.get(); }
    Input& input() { return *input_; }

    // One frame with a manual clock of `dt` real seconds.
    void Step(float dt);
    // Steps `frames` frames of `dt` each.
    void StepFrames(int frames, float dt);
    // Real-clock loop until Quit or the event source reports a close. Returns the exit code.
    // Frames are paced to `maxFps` (the display's rate); while nothing moves and no input comes
    // the loop rests until the next input or the next wake-up (see below).
    int Run(float maxFps = 60.0f);

    // ---- idle rest ----
    // The window loop sleeps while a frame would show nothing new: no input, an unchanged picture,
    // no running tween, no routine waiting for a frame. Whatever needs the loop awake says so:
    // - a wake source is asked before every rest how many seconds may pass before it needs a
    //   frame: 0 keeps the loop polling at the display's rate (an HTTP request in flight),
    //   infinity means never (kNoWake); it runs on the frame loop.
    // - WakeWithin asks once for a frame within `seconds` (a countdown's next tick).
    // - Post (from any thread) ends a rest at once.
    static constexpr double kNoWake = 1e30;
    int AddWakeSource(std::function<double()> secondsUntilNeeded);
    void RemoveWakeSource(int id);
    void WakeWithin(double seconds);
    // How long the loop may rest after this frame: 0 when a frame is needed at once. Capped at
    // kMaxRest, so Update code that watches the clock runs a few times a second at least.
    double SecondsUntilWake() const;
    static constexpr double kMaxRest = 0.25;
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    bool inFrame() const { return inFrame_; }

    // Application callbacks, delivered to every awake component at once.
    void SetPaused(bool paused);
    void SetFocused(bool focused);

    // Extra work at a frame phase (UI event system, tweens, HTTP polling). Returns an id.
    int AddFrameHook(FramePhase phase, std::function<void()> fn);
    void RemoveFrameHook(int id);

    // Thread-safe: `fn` runs on the frame loop at step 9.
    void Post(std::function<void()> fn);

    // ---- services: one slot per type ----
    // Service<T>() is this App's one T, made on first use and destroyed with the App (after its
    // objects, the last made first). Every run-wide object of ours lives in such a slot and is
    // found this one way, `App::Current()->Service<T>()`, or through the `T::Current()` that
    // wraps it; a component of ours that is the one of its kind keeps its handle in the slot of
    // `Ref<T>` (or of a small struct of its own file where that type would not be its alone). The
    // slots today:
    //   engine:    EventSystem (pointer events), the tween manager, the pool registry, the HTTP
    //              client (HttpClient::Current), the ad network (ads::AdNetwork::Current), which
    //              keeps the overlay that draws its ads (ads::AdOverlay::Find)
    //   table:     the effect manager (SfxSolitaireManager::Instance, a Ref slot)
    //   services:  the statistics queue (StatsService::Current); the asset catalogue's loader (unplaced)
    //   app:       the save notice and the ad back key (app/scenes, Ref slots)
    // Below the App, made before it and kept after it (main sets them, tests too), and so outside
    // these slots: Prefs::Current with its file writer (Prefs::Writer), Settings::Current,
    // Files::DataDir, SaveStatus, Log and the store's log sink, Audio's device, Screen's size,
    // Clock::SetNow, and the test hooks Files::SetFaultHook, os::SetUrlOpener, os::SetAppQuery.
    //
    // The game's own singletons and registries keep their names and their behaviour (a slot is
    // filled when its object wakes; see each class):
    //   Singleton<T>::Instance (slot m_Instance), CoreGame::Singleton<T>, SingletonNew<T>::instance
    //   (slot _instance), CoreGame::Locator<T>::Set/Instance (slot _instance), MarkRef::Find (list
    //   markRef), SubMultipleTouchController::subTouchs, EscapeDetector::escapers,
    //   MainModule::Instance (slot instance), CoreUI::Instance (slot instance), Toast::i (slot i_),
    //   PopupAutoComplete::_instance, PopupQuitGame::_instance, PopupRating::_instance.
    template <class T>
    T& Service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end()) {
            auto holder = std::make_unique<ServiceHolder<T>>();
            T* raw = &holder->value;
            services_.emplace(std::type_index(typeid(T)), std::move(holder));
            serviceOrder_.push_back(std::type_index(typeid(T)));
            return *raw;
        }
        return static_cast<ServiceHolder<T>*>(it->second.get())->value;
    }
    // The slot's object, or null while nothing has made it (a look that must not make one).
    template <class T>
    T* FindService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : &static_cast<ServiceHolder<T>*>(it->second.get())->value;
    }

    detail::Scheduler& scheduler() { return *scheduler_; }
    SceneState& sceneState() { return *scenes_; }

    // Lifecycle plumbing used by GameObject and Component.
    void Wake(Component* c);
    void Activated(GameObject* go);
    void Deactivated(GameObject* go);
    void QueueDestroy(Object* o, float delay);
    void DestroyNow(GameObject* go);
    void DestroyNow(Component* c);
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }
    size_t liveComponentCount() const { return live_.size(); }

private:
    struct ServiceBase {
        virtual ~ServiceBase() = default;
    };
    template <class T>
    struct ServiceHolder : ServiceBase {
        T value;
    };
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    struct PendingDestroy {
        detail::RefBase target;
        double atTime;
    };

    void RunHooks(FramePhase phase);
    void StartPass();
    void ProcessDestroys();
    void DrainPosted();
    void CompactLive();
    void Register(Component* c);
    void Unregister(Component* c);
    void DeliverQuit();

    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<EventSource> events_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<detail::Scheduler> scheduler_;
    std::unique_ptr<SceneState> scenes_;
    std::vector<Component*> live_;
    std::vector<Ref<Component>> pendingWake_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<PendingDestroy> destroyBatch_;
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    std::vector<std::pair<int, std::function<double()>>> wakeSources_;
    int nextWakeId_ = 1;
    double wakeAt_ = kNoWake;  // real time of the earliest WakeWithin
    bool hooksDirty_ = false;
    mutable std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> postedRun_;
    std::unordered_map<std::type_index, std::unique_ptr<ServiceBase>> services_;
    std::vector<std::type_index> serviceOrder_;
    double fixedAccumulator_ = 0.0;
    int buildDepth_ = 0;
    bool liveHoles_ = false;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
    bool shuttingDown_ = false;
    App* previous_ = nullptr;
};

// Keeps Awake back until the scope ends, so a builder's field settings are seen by Awake.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
