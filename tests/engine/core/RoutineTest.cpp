/*
 * Runs coroutines on game objects and steps the App by hand with a fixed frame time, so the frame
 * in which a wait ends can be worked out exactly. A Routine runs when StartCoroutine is given it
 * and is tied to its host object, while a Task starts when called and belongs to the App. The
 * tests follow both through waiting, stopping, nesting and errors, and the last one checks how
 * long the loop may rest. Lambdas that capture are kept in named variables, because a coroutine
 * reaches its captures through the closure object, which must outlive it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Adds nothing of its own; it is there as a component on which routines can be started.
struct Host : Cloneable<Host> {};

class RoutineTest : public ::testing::Test {
protected:
    // The App member is constructed before SetUp runs, so the object is created with an App in
    // place.
    void SetUp() override {
        Log::SetEcho(false);
        go = GameObject::Create("Host");
        host = go->AddComponent<Host>();
    }
    void TearDown() override { Log::SetEcho(true); }
    // Frame number (1-based) at which `marks` got each entry.
    void Mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(Time::frameCount())); }

    // Several tests construct a second App on top of this one; objects and tasks made after that
    // belong to the newer App, which is the one they step.
    App app;
    GameObject* go = nullptr;
    Host* host = nullptr;
    std::vector<std::string> marks;
};

// The function is taken by value so that it lives in the coroutine frame: the caller passes a
// temporary lambda, which is gone by the time a wait ends.
Routine Waits(RoutineTest* t, std::function<void(RoutineTest*)> mark, int kind) {
    (void)t;
    switch (kind) {
        case 0: co_await NextFrame{}; break;
        case 1: co_await Seconds{0.05f}; break;
        case 2: co_await SecondsRealtime{0.05f}; break;
        case 3: co_await Frames{2}; break;
        case 4: co_await EndOfFrame{}; break;
        case 5: co_await Seconds{0.0f}; break;
        case 6: co_await Frames{0}; break;
    }
    mark(t);
}

}  // namespace

TEST_F(RoutineTest, WaitsResumeOnTheExpectedFrame) {
    struct Case {
        int kind;
        float timeScale;
        // The value -1 stands for an action that did not run within the six steps.
        int64_t frame;  // 0: started in frame 0 (before any step), expected frame of the action
    };
    // Steps of 0.02 s; started before the first frame.
    const Case cases[] = {
        {0, 1, 1}, {1, 1, 3}, {2, 1, 3}, {3, 1, 2}, {4, 1, 1}, {5, 1, 1}, {6, 1, 0},
        {1, 0, -1},  // scaled time stands still
        {2, 0, 3},   // real time does not
    };
    // With steps of 0.02 s, a wait of 0.05 s has seen 0.02, 0.04 and then 0.06 s, so it ends in
    // frame 3. Seconds{0} still waits for frame 1, whereas Frames{0} does not wait and acts inside
    // StartCoroutine, in frame 0. The expected numbers also need the frame count to begin at 0
    // with each new App.
    for (const Case& c : cases) {
        App local;
        auto* g = GameObject::Create("H");
        auto* h = g->AddComponent<Host>();
        Time::SetTimeScale(c.timeScale);
        int64_t at = -1;
        h->StartCoroutine(Waits(this, [&](RoutineTest*) { at = Time::frameCount(); }, c.kind));
        for (int i = 0; i < 6; ++i) local.Step(0.02f);
        EXPECT_EQ(at, c.frame) << "kind " << c.kind << " scale " << c.timeScale;
    }
}

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
    int step = 0;
    auto r = [&]() -> Routine {
        step = 1;
        co_await NextFrame{};
        step = 2;
    };
    host->StartCoroutine(r());
    // StartCoroutine itself has run the body up to the wait; no frame has been stepped yet.
    EXPECT_EQ(step, 1);
    app.Step(0.02f);
    EXPECT_EQ(step, 2);
}

TEST_F(RoutineTest, StopsWithoutRunningFurtherOnDeactivateDestroyOrStop) {
    for (int how = 0; how < 4; ++how) {
        App local;
        auto* g = GameObject::Create("H");
        auto* h = g->AddComponent<Host>();
        bool ran = false;
        auto r = [&]() -> Routine {
            // The wait would end in the third frame. The stop comes after the first and three more
            // steps follow, 0.08 s in all, so a routine that survived would have set ran.
            co_await Seconds{0.05f};
            ran = true;
        };
        Coroutine c = h->StartCoroutine(r());
        local.Step(0.02f);
        if (how == 0) g->SetActive(false);
        if (how == 1) Destroy(g);
        if (how == 2) h->StopAllCoroutines();
        if (how == 3) h->StopCoroutine(c);
        local.Step(0.02f);
        // Only this case touches g again: in the Destroy case the object may be gone after the
        // step above.
        if (how == 0) g->SetActive(true);  // reactivating does not revive it
        local.Step(0.02f);
        local.Step(0.02f);
        EXPECT_FALSE(ran) << how;
        // The routine must be gone from the scheduler, not just left waiting for good.
        EXPECT_EQ(local.scheduler().RoutineCount(), 0u) << how;
    }
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
    bool ran = false;
    auto r = [&]() -> Routine {
        co_await NextFrame{};
        ran = true;
    };
    host->StartCoroutine(r());
    // Disabled while the routine is waiting: unlike deactivating the whole object, this must not
    // stop it.
    host->SetEnabled(false);
    app.Step(0.02f);
    EXPECT_TRUE(ran);
}

TEST_F(RoutineTest, RefusedOnInactiveObject) {
    go->SetActive(false);
    bool ran = false;
    auto r = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // Calling r() only creates the routine. Its body would begin in StartCoroutine, which here
    // refuses and returns an empty handle, so not even the part before a first wait runs.
    EXPECT_FALSE(host->StartCoroutine(r()));
    EXPECT_FALSE(ran);
}

TEST_F(RoutineTest, StoppingItselfEndsAtTheNextWait) {
    int step = 0;
    auto r = [&]() -> Routine {
        step = 1;
        // The routine is running at this point, so its frame cannot be destroyed yet. The stop
        // takes effect at the next co_await: step still becomes 2, but not 3.
        host->StopAllCoroutines();
        step = 2;
        co_await NextFrame{};
        step = 3;
    };
    host->StartCoroutine(r());
    app.Step(0.02f);
    EXPECT_EQ(step, 2);
}

TEST_F(RoutineTest, NestedRoutineRunsInlineAndStopsWithItsParent) {
    std::vector<int> seen;
    auto child = [&](int n) -> Routine {
        for (int i = 0; i < n; ++i) {
            seen.push_back(i);
            co_await NextFrame{};
        }
    };
    auto parent = [&]() -> Routine {
        co_await child(2);
        seen.push_back(99);
    };
    host->StartCoroutine(parent());
    // The child has already run up to its first wait inside StartCoroutine. Frame 1 then adds 1,
    // and in frame 2 the child's loop ends and the parent goes on in that same frame, adding 99.
    EXPECT_EQ(seen, (std::vector<int>{0}));
    app.Step(0.02f);
    app.Step(0.02f);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 99}));
}

TEST_F(RoutineTest, UntilIsPolledOncePerFrame) {
    int polls = 0;
    bool open = false;
    bool done = false;
    auto r = [&]() -> Routine {
        co_await Until{[&] {
            ++polls;
            return open;
        }};
        done = true;
    };
    host->StartCoroutine(r());
    app.Step(0.02f);
    app.Step(0.02f);
    open = true;
    app.Step(0.02f);
    EXPECT_TRUE(done);
    // One poll per step and none at the start; a check inside StartCoroutine would make it 4.
    EXPECT_EQ(polls, 3);
}

TEST_F(RoutineTest, ErrorInARoutineIsLoggedAndEndsIt) {
    std::string logged;
    int id = Log::Subscribe([&](LogLevel, std::string_view t) { logged = std::string(t); });
    auto r = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    host->StartCoroutine(r());
    // The exception must not leave Step: it is caught, logged and the routine removed.
    app.Step(0.02f);
    Log::Unsubscribe(id);
    EXPECT_NE(logged.find("boom"), std::string::npos);
    EXPECT_EQ(app.scheduler().RoutineCount(), 0u);
}

namespace {
Task<int> Delayed(int v, float s) {
    co_await Seconds{s};
    co_return v * 2;
}
// Delayed doubles its value, so a is 2, b is 4 and the result is 6.
Task<int> Chain() {
    int a = co_await Delayed(1, 0.02f);
    int b = co_await Delayed(a, 0.02f);
    co_return a + b;
}
}  // namespace

TEST_F(RoutineTest, TasksChainAndResumeTheAwaitingRoutine) {
    int result = 0;
    auto r = [&]() -> Routine { result = co_await Chain(); };
    host->StartCoroutine(r());
    // The first delay ends in this frame and the second begins in it, so the second ends one step
    // later and the sum reaches the routine without an extra frame.
    app.Step(0.02f);
    EXPECT_EQ(result, 0);
    app.Step(0.02f);
    EXPECT_EQ(result, 6);
}

TEST_F(RoutineTest, DroppedTaskRunsToItsEndAndPendingTasksDieWithTheApp) {
    bool finished = false;
    // Nothing awaits this task or passes it to StartCoroutine, yet it has to start and finish by
    // itself.
    auto job = [&]() -> Task<> {
        co_await NextFrame{};
        finished = true;
    };
    { auto t = job(); }
    app.Step(0.02f);
    EXPECT_TRUE(finished);
    // Declared outside the block so that the handle outlives the App that runs its task.
    Task<int> held;
    {
        App other;
        held = Delayed(5, 100.0f);
        EXPECT_FALSE(held.IsDone());
    }
    EXPECT_FALSE(held.IsValid());  // torn down with its App, not left dangling
}

TEST_F(RoutineTest, RoutineStoppedWhileAwaitingATaskIsNotResumed) {
    bool after = false;
    auto r = [&]() -> Routine {
        co_await Delayed(1, 0.02f);
        after = true;
    };
    host->StartCoroutine(r());
    // The task still completes in the next frame, and must then not resume the routine's frame,
    // which the stop has ended.
    host->StopAllCoroutines();
    app.Step(0.02f);
    app.Step(0.02f);
    EXPECT_FALSE(after);
}

namespace {
// Waits a frame first, so the throw comes after the test has stopped the awaiting routine or
// dropped the handle.
Task<int> FailsLater() {
    co_await NextFrame{};
    throw std::runtime_error("no reply");
}
}  // namespace

// A task whose routine stopped (its object went inactive) still ends; its failure is no unhandled
// error, since the routine that would have handled it is gone. A dropped task's failure is one.
TEST_F(RoutineTest, AFailureAfterTheAwaitingRoutineStoppedIsNotReportedAsUnhandled) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    const int id = Log::Subscribe([&](LogLevel l, std::string_view t) { lines.emplace_back(l, std::string(t)); });
    auto r = []() -> Routine {
        try {
            co_await FailsLater();
        } catch (const std::exception&) {
        }
    };
    host->StartCoroutine(r());
    // Has to come before the step in which the task fails; otherwise the routine would still be
    // there and its catch would take the error.
    go->SetActive(false);
    { auto dropped = FailsLater(); }
    app.Step(0.02f);
    app.Step(0.02f);
    Log::Unsubscribe(id);
    // One line per failed task: Info for the one whose routine was stopped, Error for the dropped
    // one.
    ASSERT_EQ(lines.size(), 2u);
    int unhandled = 0;
    for (const auto& [level, text] : lines) {
        EXPECT_NE(text.find("no reply"), std::string::npos);
        if (text.starts_with("Unhandled error in task")) {
            ++unhandled;
            EXPECT_EQ(level, LogLevel::Error);
        } else {
            EXPECT_EQ(level, LogLevel::Info) << text;
        }
    }
    EXPECT_EQ(unhandled, 1) << "only the dropped one";
}

// The window loop rests while nothing needs a frame; what it may rest is asked of the waits, the
// wake sources and the posted queue.
namespace {
struct CountingEvents : EventSource {
    int wakes = 0;
    bool Poll(Input&) override { return true; }
    void Wake() override { ++wakes; }
};
}  // namespace

TEST_F(RoutineTest, TheIdleRestEndsAtTheNextThingThatNeedsAFrame) {
    app.Step(0.01f);
    EXPECT_DOUBLE_EQ(app.SecondsUntilWake(), App::kMaxRest) << "nothing waits: the longest rest";

    struct Case {
        const char* what;
        std::function<Routine()> routine;
        double rest;
    };
    const std::vector<Case> cases = {
        {"next frame", [] () -> Routine { co_await NextFrame{}; }, 0.0},
        {"frames", [] () -> Routine { co_await Frames{3}; }, 0.0},
        {"a condition", [] () -> Routine { co_await Until{[] { return false; }}; }, 0.0},
        {"end of frame", [] () -> Routine { co_await EndOfFrame{}; }, 0.0},
        {"scaled seconds", [] () -> Routine { co_await Seconds{0.1f}; }, 0.1},
        {"real seconds", [] () -> Routine { co_await SecondsRealtime{0.05f}; }, 0.05},
        {"a long wait is capped", [] () -> Routine { co_await Seconds{30.0f}; }, App::kMaxRest},
    };
    for (const Case& c : cases) {
        // StartCoroutine runs the routine up to its wait and no step follows, so the full wait is
        // still ahead. A condition gives 0 because it has to be polled every frame. Stopping the
        // routine afterwards removes its wait, which would otherwise shorten the rest found for
        // the next case.
        host->StartCoroutine(c.routine());
        EXPECT_NEAR(app.SecondsUntilWake(), c.rest, 1e-3) << c.what;
        host->StopAllCoroutines();
    }

    // At time scale 0 a scaled wait never ends by itself.
    host->StartCoroutine([]() -> Routine { co_await Seconds{0.1f}; }());
    Time::SetTimeScale(0.0f);
    EXPECT_DOUBLE_EQ(app.SecondsUntilWake(), App::kMaxRest);
    // The time scale is shared state, so it is put back before the checks that follow.
    Time::SetTimeScale(1.0f);
    host->StopAllCoroutines();

    // Wake sources and one-off wake-ups.
    double need = 0.07;
    // The source holds need by reference and is asked anew on each call, so changing the variable
    // is enough to change the answer.
    const int id = app.AddWakeSource([&need] { return need; });
    EXPECT_NEAR(app.SecondsUntilWake(), 0.07, 1e-9);
    need = 0.0;
    EXPECT_DOUBLE_EQ(app.SecondsUntilWake(), 0.0) << "keep polling";
    app.RemoveWakeSource(id);
    app.WakeWithin(0.02);
    EXPECT_NEAR(app.SecondsUntilWake(), 0.02, 1e-3);
    // A step of 0.03 s passes the 0.02 s that were asked for, which uses the wake-up up.
    app.Step(0.03f);
    EXPECT_DOUBLE_EQ(app.SecondsUntilWake(), App::kMaxRest) << "a wake-up is used once";

    // A posted event wakes a resting loop and needs the next frame.
    auto events = std::make_unique<CountingEvents>();
    // The App takes ownership below; this plain pointer is kept to read the count and is valid
    // while the App holds the source.
    CountingEvents* source = events.get();
    app.SetEventSource(std::move(events));
    app.Post([] {});
    EXPECT_EQ(source->wakes, 1);
    EXPECT_DOUBLE_EQ(app.SecondsUntilWake(), 0.0);
    app.Step(0.01f);
    EXPECT_DOUBLE_EQ(app.SecondsUntilWake(), App::kMaxRest);

    // A delayed destroy wakes the loop when it falls due.
    Destroy(GameObject::Create("Doomed"), 0.1f);
    EXPECT_NEAR(app.SecondsUntilWake(), 0.1, 1e-3);
}
