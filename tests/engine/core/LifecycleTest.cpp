/*
 * Pins down when the engine calls a component, from Awake and OnEnable through Start and the
 * updates to OnDisable and OnDestroy. Recorder components append a line such as "A.Awake" to the
 * fixture's journal, and the tests compare the whole journal or its last line. app.Step runs one
 * frame with the given number of seconds, and many journals are cleared first so that only the
 * calls of interest remain. The later tests cover time, frame hooks, transforms and lookups in the
 * same way, by stepping or asking directly.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

// Sets no label, so the lines carry the object's name. Update lines are left out unless asked for,
// which keeps the journals of tests that step frames short.
Recorder* AddRecorder(GameObject* go, Journal& j, bool updates = false) {
    auto* r = go->AddComponent<Recorder>();
    r->journal = &j;
    r->logUpdates = updates;
    return r;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
    Journal j;  // outlives the app, whose teardown still writes to it
    App app;
};

}  // namespace

TEST_F(LifecycleTest, SceneWakesEverythingBeforeAnyStartAndStartsBeforeFirstUpdate) {
    SceneManager::Register({"Main", 0, [&](Scene&) {
        AddRecorder(GameObject::Create("A"), j, true);
        auto* b = GameObject::Create("B");
        AddRecorder(b, j, true);
        AddRecorder(GameObject::Create("C", &b->transform()), j, true);
    }});
    SceneManager::LoadScene("Main");
    // AddRecorder sets the journal only after AddComponent returns, so the Awake lines can be here
    // only because waking waits until the scene's builder is done. Awake and OnEnable then go
    // object by object.
    EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"}));
    j.clear();
    app.Step(0.016f);
    // Within a frame the calls go phase by phase instead: each Start, then each Update, then each
    // LateUpdate.
    EXPECT_EQ(j, (Journal{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update", "A.LateUpdate",
                          "B.LateUpdate", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, BuilderFieldsAreSeenByAwake) {
    struct Probe : Cloneable<Probe> {
        int value = 0;
        int seen = -1;
        void Awake() override { seen = value; }
    };
    Probe* p = nullptr;
    // The value is written after AddComponent, so Awake sees 7 only if waking is held back until
    // the builder returns.
    Instantiate([&] {
        auto* g = GameObject::Create("P");
        p = g->AddComponent<Probe>();
        p->value = 7;
        return g;
    });
    EXPECT_EQ(p->seen, 7);
}

TEST_F(LifecycleTest, ActivationAndEnablingDriveEnableDisable) {
    auto* go = GameObject::Create("X");
    go->SetActive(false);
    Recorder* r = AddRecorder(go, j);
    EXPECT_TRUE(j.empty());  // inactive objects do not wake
    go->SetActive(true);
    EXPECT_EQ(j, (Journal{"X.Awake", "X.OnEnable"}));
    j.clear();
    r->SetEnabled(false);
    r->SetEnabled(true);
    go->SetActive(false);
    // Switching either the component or its object off gives the same OnDisable, and Awake does
    // not come again.
    EXPECT_EQ(j, (Journal{"X.OnDisable", "X.OnEnable", "X.OnDisable"}));
    j.clear();
    // A disabled component starts only once enabled again.
    go->SetActive(true);
    r->SetEnabled(false);
    app.Step(0.016f);
    EXPECT_EQ(j, (Journal{"X.OnEnable", "X.OnDisable"}));
    r->SetEnabled(true);
    app.Step(0.016f);
    EXPECT_EQ(j.back(), "X.Start");
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndActiveInHierarchy) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", &parent->transform());
    AddRecorder(child, j);
    parent->SetActive(false);
    // The object's own flag is untouched by its parent; only the combined state changes.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(j.back(), "C.OnDisable");
    child->SetActive(false);
    parent->SetActive(true);
    // The child was switched off itself in the meantime, so the parent's return does not bring it
    // back.
    EXPECT_FALSE(child->activeInHierarchy());
    child->SetActive(true);
    EXPECT_EQ(j.back(), "C.OnEnable");
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndWithDisableThenDestroy) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C", &parent->transform());
    AddRecorder(parent, j);
    Recorder* cr = AddRecorder(child, j);
    Ref<GameObject> refParent = parent;
    Ref<Recorder> refChild = cr;
    // Gets the Start lines out of the way before the journal is cleared.
    app.Step(0.016f);
    j.clear();
    Destroy(parent);
    EXPECT_TRUE(refParent);  // still there until the frame ends
    app.Step(0.016f);
    // The whole tree is disabled, parent first, before the first OnDestroy, so no component is
    // destroyed while another in the tree is still enabled.
    EXPECT_EQ(j, (Journal{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    EXPECT_EQ(refChild.Get(), nullptr);
    // A new object may reuse the memory; the old handle still reads as gone.
    auto* again = GameObject::Create("New");
    EXPECT_FALSE(refParent);
    EXPECT_TRUE(Ref<GameObject>(again));
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsScaledSeconds) {
    Ref<GameObject> g = GameObject::Create("G");
    Destroy(g.Get(), 0.05f);
    app.Step(0.02f);
    app.Step(0.02f);
    // Two steps make 0.04 seconds, short of the 0.05 asked for; the third brings it to 0.06.
    EXPECT_TRUE(g);
    app.Step(0.02f);
    EXPECT_FALSE(g);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    auto* go = GameObject::Create("G");
    Recorder* r = AddRecorder(go, j);
    Ref<Recorder> ref = r;
    Destroy(r);
    app.Step(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(j.back(), "G.OnDestroy");
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    auto* go = GameObject::Create("G");
    Recorder* r = AddRecorder(go, j);
    app.Step(0.05f);  // 2 steps, 0.01 left over
    EXPECT_EQ(r->fixedCount, 2);
    app.Step(0.01f);  // reaches 0.02
    EXPECT_EQ(r->fixedCount, 3);
    // At scale 0 the next frame adds nothing to scaled time, so no fixed step falls due.
    Time::SetTimeScale(0.0f);
    app.Step(0.1f);
    EXPECT_EQ(r->fixedCount, 3);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // Real time counts all three frames, 0.05 + 0.01 + 0.1, while scaled time below stops at 0.06.
    // The frame count goes on as well.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 0.16f, 1e-5f);
    EXPECT_NEAR(Time::time(), 0.06f, 1e-5f);
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(LifecycleTest, ApplicationCallbacksReachAwakeComponents) {
    AddRecorder(GameObject::Create("G"), j);
    j.clear();
    app.SetPaused(true);
    app.SetFocused(false);
    app.Quit();
    app.Step(0.016f);
    // Pause and Blur reach a component that is awake but has not started. Quit is called before
    // the step, yet its line follows Start, so it is delivered during the frame and not at the
    // call.
    EXPECT_EQ(j, (Journal{"G.Pause", "G.Blur", "G.Start", "G.Quit"}));
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(LifecycleTest, FrameHooksRunInPhaseOrderAndPostedEventsAtFrameEnd) {
    Journal order;
    // Each hook logs the number of its phase, and the expected numbers rise, so the phase decides
    // the order and not the order of registration.
    for (auto ph : {FramePhase::Cleanup, FramePhase::Input, FramePhase::PointerEvents, FramePhase::Draw})
        app.AddFrameHook(ph, [&order, ph] { order.push_back(std::to_string(static_cast<int>(ph))); });
    std::thread t([&] { app.Post([&] { order.push_back("posted"); }); });
    // Joined before the step, so the event is certain to be queued by then. It runs inside the
    // step, between phases 6 and 8, and so the list needs no lock.
    t.join();
    app.Step(0.016f);
    EXPECT_EQ(order, (Journal{"0", "3", "6", "posted", "8"}));
}

TEST_F(LifecycleTest, TransformWorldAndLocalSpace) {
    auto* parent = GameObject::Create("P");
    parent->transform().localPosition = {100, 50, 1};
    parent->transform().localEulerAngles = {0, 0, 90};
    parent->transform().localScale = {2, 2, 1};
    auto* child = GameObject::Create("C", &parent->transform());
    child->transform().localPosition = {10, 0, 2};
    // The local (10, 0) is scaled by 2 to (20, 0), turned by 90 degrees to (0, 20) and moved by
    // (100, 50) to (100, 70). Depth is 2 * 1 + 1 = 3.
    Vector3 w = child->transform().position();
    EXPECT_NEAR(w.x, 100, 1e-4);
    EXPECT_NEAR(w.y, 70, 1e-4);
    EXPECT_NEAR(w.z, 3, 1e-4);
    Vector3 back = parent->transform().InverseTransformPoint(w);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    // Re-parenting keeps the world placement by default, not with worldPositionStays false.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().localPosition.y, 70, 1e-4);
    EXPECT_NEAR(child->transform().localEulerAngles.z, 90, 1e-4);
    child->transform().SetParent(&parent->transform(), false);
    // The local numbers stay as they were, now read in the parent's space, so the child moves in
    // the world.
    EXPECT_NEAR(child->transform().localPosition.y, 70, 1e-4);
    EXPECT_EQ(parent->transform().Find("C"), &child->transform());
    EXPECT_EQ(child->transform().GetSiblingIndex(), 0);
}

TEST_F(LifecycleTest, FindByNameAndTagSkipsInactive) {
    auto* a = GameObject::Create("Card");
    a->tag = "Foundation";
    auto* b = GameObject::Create("Card");
    b->tag = "Foundation";
    // The first of the two is switched off, so a search that took inactive objects would find it
    // instead of b.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("Card"), b);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Foundation").size(), 1u);
    EXPECT_EQ(GameObject::FindWithTag("None"), nullptr);
}
