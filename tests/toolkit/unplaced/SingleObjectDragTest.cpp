// The drag target that moves its object with the finger, routed by the touch framework.

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Collider2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "toolkit/base/MultipleTouchBehaviour.h"
#include "toolkit/unplaced/SingleObjectDrag.h"

using namespace engine;

namespace {

class TouchTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
    void Touch(int id, TouchPhase ph, Vector2 p) { app.input().InjectTouch(id, ph, p); }
    void Frame() { app.Step(0.02f); }

    App app;
};

}  // namespace

TEST_F(TouchTest, SingleObjectDragFollowsTheFingerInWorldSpace) {
    Screen::SetSize(540, 960);  // half the reference size: 1 pixel = 2 units
    auto* card = Instantiate([&] {
        auto* g = GameObject::Create("Card");
        g->AddComponent<BoxCollider2D>()->size = {100, 100};
        auto* d = g->AddComponent<SingleObjectDrag>();
        d->parentTag = "drag";
        return g;
    });
    Instantiate([&] {
        auto* g = GameObject::Create("Router");
        g->AddComponent<MultipleObjectTouchLateUpdateBehaviour>()->touchTag = "drag";
        return g;
    });
    Touch(1, TouchPhase::Began, {270, 480});  // the screen centre: world origin, on the card
    Frame();
    Touch(1, TouchPhase::Moved, {370, 530});
    Frame();
    EXPECT_EQ(card->transform().position(), (Vector3{200, 100, 0}));
    Touch(1, TouchPhase::Ended, {370, 530});
    Frame();
    Touch(2, TouchPhase::Began, {0, 0});  // misses the card: no target, dropped
    Frame();
    Touch(2, TouchPhase::Moved, {10, 10});
    Frame();
    EXPECT_EQ(card->transform().position(), (Vector3{200, 100, 0}));
}
