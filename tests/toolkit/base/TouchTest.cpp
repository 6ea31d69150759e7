/*
 * Feeds injected fingers, mouse input and pointer events to the touch classes and compares the
 * callbacks they make, written as text into a journal. An injected touch is handled in the next
 * Frame(), so tests inject, step and then compare. A Board listens for itself and binds its
 * callbacks in Start, which is why most tests run a frame before the first finger. Targets bind
 * theirs in Awake and get fingers through a router, which chooses one by tag, order and position.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Collider2D.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/PointerTrigger.h"
#include "toolkit/base/MultipleTouchBehaviour.h"
#include "toolkit/base/SubMultipleTouchController.h"

using namespace engine;
using Journal = std::vector<std::string>;

namespace {

// Coordinates are cut to whole numbers so that journal lines can be compared as exact text.
std::string P(Vector2 p) { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); }

// A board-like listener: binds every callback and writes them down.
struct Board : Cloneable<Board, MultipleTouchBehaviour> {
    Journal* j = nullptr;
    // Both flags are read when a finger registers, so changing one affects later fingers, not one
    // already down.
    bool bindStart = true;
    bool bindDrag = true;
    void Start() override {
        multiTouchController.registerNewTouch = [this](MultipleTouchController::Touch& t) {
            // Copied out so that the callbacks carry the number itself and not a reference to the
            // touch record.
            int id = t.fingerID;
            if (bindStart) t.onTouchStart = [this, id](Vector2 p) { j->push_back("start " + std::to_string(id) + " " + P(p)); };
            if (bindDrag) t.onDragging = [this, id](Vector2 p) { j->push_back("drag " + std::to_string(id) + " " + P(p)); };
            t.onTouchEnd = [this, id](Vector2 p) { j->push_back("end " + std::to_string(id) + " " + P(p)); };
        };
    }
};

// A target that matches the left half of the screen (x < 100) unless `everywhere`.
struct Target : Cloneable<Target, SubMultipleTouchController> {
    Journal* j = nullptr;
    bool everywhere = false;
    bool isMatch(Vector2 p) override { return everywhere || p.x < 100; }
    void Awake() override {
        // This override replaces the base Awake, so the base part has to be called by hand.
        SubMultipleTouchController::Awake();
        registerNewTouch = [this](MultipleTouchController::Touch& t) {
            std::string me = name();
            t.onTouchStart = [this, me](Vector2 p) { j->push_back(me + " start " + P(p)); };
            t.onDragging = [this, me](Vector2 p) { j->push_back(me + " drag " + P(p)); };
            t.onTouchEnd = [this, me](Vector2 p) { j->push_back(me + " end " + P(p)); };
        };
    }
};

class TouchTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override {
        Log::SetEcho(true);
        // The binder is static and one test's binder captures its own local variables, so it must
        // not outlive that test. Null also brings back the default gate, which another test relies
        // on.
        MultipleTouchBehaviour::SetPointerGateBinder(nullptr);
    }
    Board* MakeBoard(bool gate = false, int delay = 0) {
        return Instantiate([&] {
                   auto* g = GameObject::Create("Board");
                   auto* b = g->AddComponent<Board>();
                   b->j = &j;
                   // The gate and delay are set while the object is being built, so they are in
                   // place before the board's first frame.
                   b->useEventTrigger = gate;
                   b->delayFrame = delay;
                   return g;
               })->GetComponent<Board>();
    }
    void Touch(int id, TouchPhase ph, Vector2 p) { app.input().InjectTouch(id, ph, p); }
    void Frame() { app.Step(0.02f); }

    // Declared before app and therefore destroyed after it: a callback that fires while the app is
    // torn down still has a journal to write to.
    Journal j;
    App app;
};

}  // namespace

TEST_F(TouchTest, FingersGetStartDragEndAndReusedIdsEndTheOldRecordFirst) {
    MakeBoard();
    Frame();  // the board binds its listener when it starts
    Touch(1, TouchPhase::Began, {10, 10});
    Frame();
    Touch(1, TouchPhase::Moved, {12, 10});
    Frame();
    // Finger 1 is still live here, so its old record ends at the new position, 50,50, before the
    // new one starts there. The Stationary touch that follows writes nothing, and Canceled counts
    // as an end.
    Touch(1, TouchPhase::Began, {50, 50});  // a missed end
    Frame();
    Touch(1, TouchPhase::Stationary, {50, 50});
    Frame();
    Touch(1, TouchPhase::Canceled, {51, 50});
    Frame();
    EXPECT_EQ(j, (Journal{"start 1 10,10", "drag 1 12,10", "end 1 50,50", "start 1 50,50", "end 1 51,50"}));
}

TEST_F(TouchTest, ListenerWithoutStartDropsTheFingerAndUnboundCallbacksAreSkipped) {
    Board* b = MakeBoard();
    Frame();
    // Finger 2 registers without a start callback, so its record is dropped at once and its later
    // move and end find nothing to call.
    b->bindStart = false;
    Touch(2, TouchPhase::Began, {1, 1});
    Frame();
    Touch(2, TouchPhase::Moved, {2, 2});
    Frame();
    Touch(2, TouchPhase::Ended, {2, 2});
    Frame();
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(b->multiTouchController.touches.empty());
    // A listener that leaves the drag unbound: the drag is skipped, not called.
    b->bindStart = true;
    b->bindDrag = false;
    Touch(3, TouchPhase::Began, {1, 1});
    Frame();
    Touch(3, TouchPhase::Moved, {5, 5});
    Frame();
    Touch(3, TouchPhase::Ended, {5, 5});
    Frame();
    EXPECT_EQ(j, (Journal{"start 3 1,1", "end 3 5,5"}));
}

TEST_F(TouchTest, GateIgnoresFingersThatStartWithoutAPointerOnTheObject) {
    std::function<void()> down, up;
    // This stands in for the UI: it keeps the two callbacks the board hands over, so the test can
    // open and close the gate itself.
    MultipleTouchBehaviour::SetPointerGateBinder([&](GameObject&, std::function<void()> d, std::function<void()> u) {
        down = std::move(d);
        up = std::move(u);
    });
    MakeBoard(true);
    Frame();
    // Calling an empty std::function throws, so the test stops here if the board never handed over
    // its callbacks.
    ASSERT_TRUE(down && up);
    Touch(1, TouchPhase::Began, {1, 1});
    Frame();
    // The gate was shut when finger 1 began, so it has no record and its move and end are ignored
    // as well.
    Touch(1, TouchPhase::Moved, {2, 2});
    Frame();
    Touch(1, TouchPhase::Ended, {2, 2});
    Frame();
    EXPECT_TRUE(j.empty());
    down();  // the UI saw a pointer go down on the board
    Touch(2, TouchPhase::Began, {3, 3});
    Frame();
    // The gate is checked only when a finger begins, so finger 2 still gets its end after the gate
    // has shut.
    up();
    Touch(2, TouchPhase::Ended, {4, 4});  // fingers already live are not affected
    Frame();
    EXPECT_EQ(j, (Journal{"start 2 3,3", "end 2 4,4"}));
}

TEST_F(TouchTest, DefaultGateListensToTheObjectsPointerTrigger) {
    Board* b = MakeBoard(true);
    Frame();
    // MakeBoard adds no PointerTrigger, so finding one here shows that the board's default gate
    // put it there.
    auto* trigger = b->GetComponent<ui::PointerTrigger>();
    ASSERT_NE(trigger, nullptr);
    ui::PointerEventData e;
    trigger->OnPointerDown(e);
    Touch(1, TouchPhase::Began, {1, 1});
    Frame();
    trigger->OnPointerUp(e);
    // The pointer is up again and the count back at 0, so finger 2 is refused and the journal
    // holds only the start of finger 1.
    Touch(2, TouchPhase::Began, {2, 2});
    Frame();
    EXPECT_EQ(j, (Journal{"start 1 1,1"}));
    EXPECT_EQ(b->pointerCount, 0);
}

TEST_F(TouchTest, DelayFramesAndDisablingReleasesEveryFingerInOrder) {
    // With a delay of 2, fingers that begin in the first two frames are lost for good: 1 and 2
    // never get a record. Finger 3, begun before the third frame, is the first one seen.
    Board* b = MakeBoard(false, 2);
    Touch(1, TouchPhase::Began, {1, 1});
    Frame();  // first frame: polls nothing (and the board starts)
    Touch(2, TouchPhase::Began, {5, 5});
    Frame();  // second: nothing
    EXPECT_TRUE(j.empty());
    Touch(1, TouchPhase::Moved, {7, 7});  // unknown finger 1: ignored
    Touch(3, TouchPhase::Began, {8, 8});
    Frame();
    Touch(4, TouchPhase::Began, {9, 9});
    Frame();
    // Disabling ends the live fingers immediately, without another frame, in the order they began
    // and at their last positions.
    b->SetEnabled(false);
    EXPECT_EQ(j, (Journal{"start 3 8,8", "start 4 9,9", "end 3 8,8", "end 4 9,9"}));
}

TEST_F(TouchTest, MouseIsFingerMinusOneAndDragsEveryFrameOnceMoved) {
    MakeBoard();
    Frame();
    app.input().InjectMouseDown(0, {100, 100});
    Frame();
    app.input().InjectMouseMove({101, 100});
    Frame();
    Frame();  // no movement: still a drag, the press position is not moved on
    app.input().InjectMouseUp(0, {101, 100});
    Frame();
    // The second drag comes from the idle frame: 101,100 still differs from the press at 100,100.
    // A Stationary finger, by contrast, reports nothing.
    EXPECT_EQ(j, (Journal{"start -1 100,100", "drag -1 101,100", "drag -1 101,100", "end -1 101,100"}));
}

TEST_F(TouchTest, RoutingPicksTheHighestOrderAndASecondFingerEndsTheRoutedDrag) {
    // All three match everywhere, so only tag and order decide. Foreign has the highest order, 9,
    // but the wrong tag, which leaves High with 5 ahead of Low with 1.
    for (auto [name, order, tag] : {std::tuple{"Low", 1, "board"}, {"High", 5, "board"}, {"Foreign", 9, "other"}}) {
        auto* t = GameObject::Create(name)->AddComponent<Target>();
        t->j = &j;
        t->order = order;
        t->parentTag = tag;
        t->everywhere = true;
    }
    auto* router = Instantiate([&] {
                       auto* g = GameObject::Create("Router");
                       g->AddComponent<MultipleObjectTouchBehaviour>()->touchTag = "board";
                       return g;
                   })->GetComponent<MultipleObjectTouchBehaviour>();
    Touch(1, TouchPhase::Began, {10, 10});
    Frame();
    Touch(1, TouchPhase::Moved, {11, 10});
    Touch(2, TouchPhase::Began, {300, 300});  // a second finger: nothing at once
    Frame();
    EXPECT_EQ(router->count, 2);
    // Two fingers are down now, so this move is reported as an end at 12,10 and not as a drag.
    Touch(1, TouchPhase::Moved, {12, 10});  // ends the routed drag
    Frame();
    // The routed drag is already over, so this move reaches no target, even though finger 2 lifts
    // in the same frame.
    Touch(1, TouchPhase::Moved, {13, 10});
    Touch(2, TouchPhase::Ended, {300, 300});
    Frame();
    Touch(1, TouchPhase::Ended, {13, 10});
    Frame();
    EXPECT_EQ(j, (Journal{"High start 10,10", "High drag 11,10", "High end 12,10"}));
    EXPECT_EQ(router->count, 0);
    EXPECT_EQ(router->currentTouch, nullptr);
    // A finger where no target matches stays unrouted but counted.
    for (auto& r : SubMultipleTouchController::subTouchs) static_cast<Target*>(r.Get())->everywhere = false;
    // With everywhere off, targets match only x below 100, so a finger at 500 finds none and the
    // journal stays at three entries.
    Touch(5, TouchPhase::Began, {500, 500});
    Frame();
    EXPECT_EQ(router->count, 1);
    EXPECT_EQ(j.size(), 3u);
}

TEST_F(TouchTest, EqualOrdersGoToTheTargetThatWokeLastAndDestroyedTargetsLeave) {
    // Neither target sets an order, so both keep the same default and only the order of waking
    // separates them.
    Target* first = nullptr;
    for (const char* name : {"First", "Second"}) {
        auto* t = GameObject::Create(name)->AddComponent<Target>();
        t->j = &j;
        t->parentTag = "board";
        if (!first) first = t;
    }
    EXPECT_EQ(SubMultipleTouchController::Pick("board", {1, 1})->name(), "Second");
    EXPECT_EQ(SubMultipleTouchController::Pick("board", {150, 1}), nullptr);
    EXPECT_EQ(SubMultipleTouchController::Pick("Board", {1, 1}), nullptr);  // tags are case-sensitive
    // The frame after Destroy lets the removal take effect; after that First is the only target
    // left to pick.
    Destroy(&SubMultipleTouchController::Pick("board", {1, 1})->gameObject());
    Frame();
    EXPECT_EQ(SubMultipleTouchController::Pick("board", {1, 1}), first);
}
