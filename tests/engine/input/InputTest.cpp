/*
 * Checks how injected mouse, touch, key and text events become the state that the static Input
 * functions report. Events are queued on app.input() and become visible at the next App::Step, so
 * each test injects, steps, then reads. Changes that would hide one another within a frame are
 * spread over several.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/input/Input.h"

using namespace engine;

TEST(InputTest, PressAndReleaseInOneFrameArriveOverTwoFrames) {
    App app;
    app.input().InjectMouseDown(0, {10, 20});
    // Applied in the same frame, this would cancel the press before anyone saw it. It waits a
    // frame and takes its position along: 10 first, then 12.
    app.input().InjectMouseUp(0, {12, 20});
    app.Step(0.02f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{10, 20}));
    app.Step(0.02f);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{12, 20}));
    app.Step(0.02f);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(5));  // out of range reads as released
}

TEST(InputTest, APressKeepsItsPlaceWhenThePointerMovesOnInTheSameFrame) {
    App app;
    app.input().InjectMouseDown(0, {10, 20});
    // A move is not held back like a release, so the pointer is already at 80 while the press
    // position stays at 10.
    app.input().InjectMouseMove({80, 20});
    app.Step(0.02f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector2{80, 20}));
    EXPECT_EQ(Input::mousePressPosition(0), (Vector2{10, 20}));
    app.Step(0.02f);
    EXPECT_EQ(Input::mousePressPosition(0), (Vector2{80, 20})) << "no press this frame: where the pointer is";
}

TEST(InputTest, TouchPhasesFollowTheInjectedEvents) {
    App app;
    Input& in = app.input();
    in.InjectTouch(3, TouchPhase::Began, {1, 1});
    in.InjectTouch(4, TouchPhase::Began, {5, 5});
    in.InjectTouch(3, TouchPhase::Moved, {2, 3});  // second change of finger 3: next frame
    app.Step(0.02f);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 4);
    app.Step(0.02f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The difference between the two positions: (2,3) - (1,1) = (1,2).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{1, 2}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    in.InjectTouch(3, TouchPhase::Ended, {2, 3});
    app.Step(0.02f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    app.Step(0.02f);
    // An ended touch is reported for one frame and then removed. Finger 4 moves from index 1 to 0,
    // so follow a touch by fingerId, not by index.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(7).fingerId, 0);  // out of range: an empty touch
}

TEST(InputTest, KeysAndText) {
    App app;
    app.input().InjectKey(KeyCode::Escape, true);
    app.input().InjectText("ab");
    app.Step(0.02f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "ab");
    app.input().InjectKey(KeyCode::Escape, false);
    app.Step(0.02f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    // Text lasts for one frame only.
    EXPECT_EQ(Input::inputString(), "");
}
