/*
 * Tests helpers that work on live scene objects: hooking pointer callbacks to a transform,
 * counting presses on one object, and cloning a template under a parent. Each test builds its own
 * canvas through the shared fixture, then either injects pointer input or clones directly and
 * checks the result. Injected input needs a frame step before its effect can be read.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/core/Log.h"
#include "toolkit/FuncGOEvents.h"
#include "toolkit/FuncIns.h"
#include "toolkit/base/MultipleTouchBehaviour.h"

using namespace engine;
using namespace engine::ui;

namespace {
using SceneHelpers = UiFixture;
}

TEST_F(SceneHelpers, EventTriggersAccumulatePerKind) {
    auto* canvas = MakeCanvas();
    auto* pad = MakeImage("Pad", canvas, {0, 0}, {300, 300});
    std::vector<std::string> log;
    FuncGO::addEventTrigger(&pad->transform(), EventTriggerType::PointerDown, [&] { log.push_back("a"); });
    FuncGO::addEventTrigger(&pad->transform(), EventTriggerType::PointerDown, [&] { log.push_back("b"); });
    FuncGO::addEventTrigger(&pad->transform(), EventTriggerType::PointerUp, [&] { log.push_back("up"); });
    // Neither this call nor the next may hook anything: an empty callback or a missing transform
    // has to leave the log at exactly a, b, up.
    FuncGO::addEventTrigger(&pad->transform(), EventTriggerType::PointerUp, nullptr);  // logged, ignored
    FuncGO::addEventTrigger(nullptr, EventTriggerType::PointerUp, [&] { log.push_back("never"); });
    // Four accepted or ignored calls on the pad still leave one trigger component, which holds the
    // callbacks of both kinds.
    EXPECT_EQ(pad->gameObject().GetComponents<PointerTrigger>().size(), 1u);
    Step();
    Click({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "up"}));
}

TEST_F(SceneHelpers, PointerGateCountsPressesOnItsObject) {
    FuncGO::InstallPointerGate();
    auto* canvas = MakeCanvas();
    auto* pad = MakeImage("Board", canvas, {0, 0}, {300, 300});
    int held = 0;
    // The two callbacks must balance: the press takes held to 1 and the release brings it back to
    // 0.
    toolkit_touch::PointerGate()(pad->gameObject(), [&] { ++held; }, [&] { --held; });
    Step();
    app.input().InjectMouseDown(0, ToScreen({0, 0}));
    Step();
    EXPECT_EQ(held, 1);
    app.input().InjectMouseUp(0, ToScreen({0, 0}));
    Step();
    EXPECT_EQ(held, 0);
}

TEST_F(SceneHelpers, CloneUnderParentTakesTheTemplatesLayout) {
    auto* canvas = MakeCanvas();
    auto* dots = GameObject::Create("Dots", &canvas->transform());
    auto* drt = dots->AddComponent<RectTransform>();
    drt->sizeDelta = {600, 100};
    auto* dot = GameObject::Create("Dot", &dots->transform());
    auto* rt = dot->AddComponent<RectTransform>();
    // The anchors, offset, scale and turn are all set by hand so that the clone has something
    // distinct to copy in each.
    rt->anchorMin = {0, 0.5f};
    rt->anchorMax = {0, 0.5f};
    rt->sizeDelta = {40, 40};
    rt->SetAnchoredPosition({30, 0});
    dot->transform().localScale = {0.8f, 0.8f, 1};
    dot->transform().localEulerAngles = {0, 0, 45};

    auto* other = GameObject::Create("Other", &canvas->transform());
    other->AddComponent<RectTransform>()->sizeDelta = {1000, 1000};
    // The offset parent tells the two placements apart: keeping the template's world position
    // would give the clone a different local one.
    other->transform().localPosition = {200, 300, 0};
    RectTransform* clone = FuncIns::Instantiate(*rt, &dots->transform());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone, rt);
    EXPECT_EQ(clone->transform().parent(), &dots->transform());
    EXPECT_EQ(clone->anchorMin, rt->anchorMin);
    EXPECT_EQ(clone->anchorMax, rt->anchorMax);
    EXPECT_EQ(clone->sizeDelta, rt->sizeDelta);
    EXPECT_EQ(clone->anchoredPosition(), rt->anchoredPosition());
    EXPECT_EQ(clone->transform().localScale, dot->transform().localScale);
    EXPECT_EQ(clone->transform().localEulerAngles.z, 45);

    // Under another parent, the local placement is the template's, not its world placement.
    Transform* moved = FuncIns::Instantiate(dot->transform(), &other->transform());
    EXPECT_EQ(moved->localPosition, dot->transform().localPosition);

    // With a position and angles given, both are in world space, so the parent's offset of {200,
    // 300} must not show in the result.
    Transform* placed = FuncIns::Instantiate(dot->transform(), Vector3{10, 20, 0}, Vector3{0, 0, 90}, &other->transform());
    EXPECT_NEAR(placed->position().x, 10, 1e-3);
    EXPECT_NEAR(placed->position().y, 20, 1e-3);
    EXPECT_NEAR(placed->eulerAngles().z, 90, 1e-3);
    // Without a parent the clone becomes a scene root, where local and world placement agree.
    GameObject* root = FuncIns::Instantiate(*dot, Vector3{-5, 5, 0}, Vector3{});
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_NEAR(root->transform().position().x, -5, 1e-3);
}
