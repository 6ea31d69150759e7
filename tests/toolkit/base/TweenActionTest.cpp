/*
 * Checks on which frame and in what order tweens, timed routines and forwarded life events call
 * back. Tweens write their values and events into a journal, so one comparison covers both values
 * and order. The routines are run from a table, each in an App of its own, and the frame number
 * seen by the action is compared with the expected one. Time moves only through Step, so the
 * timings do not depend on the speed of the machine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "toolkit/base/BlankBehaviour.h"
#include "toolkit/base/FuncGORoutines.h"
#include "toolkit/base/MonoHelperRoutines.h"
#include "toolkit/base/TweenActionS.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

// Has no behaviour of its own; it only gives routines a component to run on.
struct Host : Cloneable<Host> {};

class TweenActionTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
    TweenActionS* Make(float from, float to, float duration, const AnimationCurve* curve = nullptr) {
        // The event handlers are added after the tween is created and still see its start, because
        // that is raised during a step and not by this call.
        auto* t = TweenActionS::addTweenAction(go, [this](float v) { j.push_back(Fmt(v)); }, {from, to}, duration, curve);
        t->onStart += [this] { j.push_back("start"); };
        t->onFinish += [this] { j.push_back("finish"); };
        t->onDestroy += [this] { j.push_back("destroy"); };
        return t;
    }
    static std::string Fmt(float v) {
        char b[32];
        // Two decimals hide small float errors, so values can be compared as text.
        std::snprintf(b, sizeof b, "%.2f", v);
        return b;
    }
    Journal j;  // outlives the app, whose teardown still writes to it
    App app;
    // Members are built in declaration order, so the app already exists when this object is
    // created.
    GameObject* go = GameObject::Create("Tile");
};

}  // namespace

TEST_F(TweenActionTest, RunsFromRangeStartToEndThenDestroysItself) {
    Make(0, 10, 0.1f);
    // The first step reports the start value and then the progress of the same step: 0.05 of 0.1 s
    // is half the range, 5.00.
    app.Step(0.05f);
    app.Step(0.05f);
    EXPECT_EQ(j, (Journal{"start", "0.00", "5.00", "10.00", "finish", "destroy"}));
    EXPECT_EQ(go->GetComponent<TweenActionS>(), nullptr);
}

TEST_F(TweenActionTest, ZeroDurationGivesFromThenToAndFinishOnTheFirstStep) {
    Make(1, 2, 0);
    // With no duration to divide the range over, both ends are still reported, in order, within
    // one step.
    app.Step(0.02f);
    EXPECT_EQ(j, (Journal{"start", "1.00", "2.00", "finish", "destroy"}));
}

TEST_F(TweenActionTest, PausedGameTimeHoldsItUnlessItIgnoresTimeScale) {
    TweenActionS* scaled = Make(0, 1, 0.1f);
    // Passing no value callback is allowed; the tween still keeps time, which is what this test
    // reads.
    auto* real = TweenActionS::addTweenAction(go, nullptr, {0, 1}, 0.1f)->ignoreTimeScale(true);
    Time::SetTimeScale(0);
    app.Step(0.05f);
    EXPECT_FLOAT_EQ(scaled->currentTime, 0);
    EXPECT_FLOAT_EQ(real->currentTime, 0.05f);
    // The scaled tween starts and reports its first value even at time scale 0. It just does not
    // move on from there.
    EXPECT_EQ(j, (Journal{"start", "0.00"}));
}

TEST_F(TweenActionTest, InterruptionRunsOnlyOnDestroy) {
    TweenActionS* t = Make(0, 1, 1);
    app.Step(0.5f);
    // The tween is still alive for the next step, which takes it from 0.50 to 0.60. It is cut
    // short before its end, so no finish is written.
    Destroy(t);
    app.Step(0.1f);  // the destroy lands at the frame end, after this frame's step
    EXPECT_EQ(j, (Journal{"start", "0.00", "0.50", "0.60", "destroy"}));
}

TEST_F(TweenActionTest, CurveMayLeaveTheRangeButLinearNeverDoes) {
    // The middle key gives 1.5 at half time, so the value there is 0 + 1.5 * 10 = 15, beyond the
    // end of the range.
    AnimationCurve over{{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}};
    Make(0, 10, 1, &over);
    app.Step(0.5f);
    EXPECT_EQ(j.back(), "15.00");
    j.clear();
    auto* lin = Make(0, 10, 1);
    lin->clampDeltaTime = 0.25f;  // a long frame counts at most 0.25 s
    app.Step(0.6f);
    // The 0.6 s step counts as 0.25 s of a 1 s tween, giving 2.50. The journal is searched because
    // the first tween writes to it in the same step.
    EXPECT_NE(std::find(j.begin(), j.end(), "2.50"), j.end());
}

TEST_F(TweenActionTest, InactiveObjectDoesNotAdvance) {
    TweenActionS* t = Make(0, 1, 0.1f);
    go->SetActive(false);
    app.Step(0.05f);
    // Not even the start is raised while the object is inactive.
    EXPECT_TRUE(j.empty());
    EXPECT_FLOAT_EQ(t->currentTime, 0);
}

// When each routine's action runs, started before frame 1 (frame 0) in steps of 0.02 s.
TEST_F(TweenActionTest, TimedRoutinesRunTheirActionOnTheExpectedFrame) {
    struct Case {
        const char* name;
        std::function<Routine(std::function<void()>)> make;
        // The expected frame. Delays round up to whole steps: 0.05 s is passed at 0.06 s, on frame
        // 3. A value of 0 means the action ran inside StartCoroutine, before any step.
        int64_t frame;
        const char* phase;  // "E": at the end of the frame, after drawing
    };
    bool open = false;
    const Case cases[] = {
        {"JumpFrame 0", [](auto a) { return FuncGO::JumpFrame(a, 0); }, 0, ""},
        {"JumpFrame 1", [](auto a) { return FuncGO::JumpFrame(a, 1); }, 1, ""},
        {"JumpFrame 2", [](auto a) { return FuncGO::JumpFrame(a, 2); }, 2, ""},
        {"JumpEndFrame 0", [](auto a) { return FuncGO::JumpEndFrame(a, 0); }, 0, ""},
        {"JumpEndFrame 1", [](auto a) { return FuncGO::JumpEndFrame(a, 1); }, 1, "E"},
        {"JumpEndFrame 2", [](auto a) { return FuncGO::JumpEndFrame(a, 2); }, 2, "E"},
        {"delay 0", [](auto a) { return FuncGO::delayCoroutine(a, 0); }, 1, ""},
        {"delay -1", [](auto a) { return FuncGO::delayCoroutine(a, -1); }, 1, ""},
        {"delay 0.05", [](auto a) { return FuncGO::delayCoroutine(a, 0.05f); }, 3, ""},
        {"realtime 0.05", [](auto a) { return FuncGO::delayCoroutineRealtime(a, 0.05f); }, 3, ""},
        {"wait", [&](auto a) { return FuncGO::WaitCoroutine([&] { return open; }, a); }, 4, ""},
        {"DoSomething 0.04", [](auto a) { return MonoHelper::DoSomething(0.04f, a); }, 2, ""},
    };
    for (const Case& c : cases) {
        // A new app per case starts the frame count again at 0.
        App local;
        auto* h = GameObject::Create("H")->AddComponent<Host>();
        // Stays -1 if the action never runs, which matches no expected frame.
        int64_t at = -1;
        bool atEnd = false;
        // Set after drawing, cleared at the next input step: true only in end-of-frame routines.
        int endHook = local.AddFrameHook(FramePhase::Draw, [&] { atEnd = true; });
        int drawHook = local.AddFrameHook(FramePhase::Input, [&] { atEnd = false; });
        // The flag is shared by the whole table, so it is closed again before each case.
        open = false;
        h->StartCoroutine(c.make([&] {
            at = Time::frameCount();
            EXPECT_EQ(atEnd, std::string(c.phase) == "E") << c.name;
        }));
        for (int i = 1; i <= 6; ++i) {
            // Opened just before step 4, which is why the waiting case expects frame 4.
            if (i == 4) open = true;
            local.Step(0.02f);
        }
        // The hooks refer to atEnd, which is destroyed before local, so they are removed while it
        // still exists.
        local.RemoveFrameHook(endHook);
        local.RemoveFrameHook(drawHook);
        EXPECT_EQ(at, c.frame) << c.name;
    }
}

TEST_F(TweenActionTest, DoSomethingSkipsAMissingActionAndEndsAFrameAfterIt) {
    auto* h = go->AddComponent<Host>();
    h->StartCoroutine(MonoHelper::DoSomething(0.02f, nullptr));
    app.Step(0.02f);
    // The wait is over but the routine is still alive for one more frame, even with no action to
    // call.
    EXPECT_EQ(app.scheduler().RoutineCount(), 1u);
    app.Step(0.02f);
    EXPECT_EQ(app.scheduler().RoutineCount(), 0u);
}

TEST_F(TweenActionTest, BlankBehaviourForwardsItsLifeEvents) {
    Instantiate([&] {
        auto* g = GameObject::Create("B");
        // The handlers are attached after the component is added and still receive awake, because
        // the object wakes only once the builder has returned.
        auto* b = g->AddComponent<BlankBehaviour>();
        for (auto [slot, name] : {std::pair{&BlankBehaviour::Events::onAwake, "awake"}, {&BlankBehaviour::Events::onStart, "start"},
                                  {&BlankBehaviour::Events::onEnable, "enable"}, {&BlankBehaviour::Events::onUpdate, "update"},
                                  {&BlankBehaviour::Events::onDisable, "disable"}, {&BlankBehaviour::Events::onDestroy, "destroy"}})
            b->events.*slot = [this, n = std::string(name)] { j.push_back(n); };
        return g;
    });
    app.Step(0.02f);
    // Destruction waits for the end of the next frame, so a second update comes before disable and
    // destroy.
    GameObject::Find("B")->GetComponent<BlankBehaviour>()->Destroy();
    app.Step(0.02f);
    EXPECT_EQ(j, (Journal{"awake", "enable", "start", "update", "update", "disable", "destroy"}));
}
