/*
 * Covers helpers that work on live scene objects: the popup container, the particle list, canvas
 * and parent lookups, component copying and the error wrapper for tasks. Time passes only through
 * StepSeconds, so checks placed between steps show what happens at once and what happens later.
 * Badge serves as the component for the popup and copy tests, while Later and FailNow give tasks
 * that fail after a wait or straight away.
 */
#include "tests/toolkit/unplaced/HelpersFixture.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Task.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "toolkit/unplaced/AsyncTaskExtension.h"
#include "toolkit/unplaced/FuncGOScene.h"
#include "toolkit/unplaced/ParticlesManager.h"
#include "toolkit/unplaced/PopupMainManager.h"
#include "toolkit/ResourcePrefab.h"

using namespace engine;

namespace {

using ScenePieces = HelpersFixture;

class Badge : public Cloneable<Badge> {
public:
    int count = 0;
    std::string label;
    int Size() const { return size_; }
    void SetSize(int s) { size_ = s; }
    int ReadOnly() const { return 9; }

private:
    int size_ = 0;
};

// Waits 0.1 s before it ends either way, so a failure surfaces in a later frame and not in the
// call that started it.
Task<int> Later(bool fail) {
    co_await Seconds{0.1f};
    if (fail) throw std::runtime_error("lost reply");
    co_return 1;
}
// The co_return is not reached, but it makes this a coroutine. Without it the exception would go
// straight to the caller instead of being kept in the task.
Task<void> FailNow() {
    throw std::runtime_error("at once");
    co_return;
}

}  // namespace

TEST_F(ScenePieces, PopupContainerShowsThenScalesAndHidesAfterScaling) {
    auto* canvas = MakeCanvas();
    auto* content = GameObject::Create("Content", &canvas->transform());
    auto* group = content->AddComponent<ui::CanvasGroup>();
    // Start from the hidden state, with no alpha, no input and zero scale, so each change below
    // must come from InitData.
    group->alpha = 0;
    group->interactable = group->blocksRaycasts = false;
    content->transform().localScale = {0, 0, 1};
    auto* popup = canvas->AddComponent<PopupMainManager>();
    popup->objectSpawn = content;
    popup->canvasObjectSpawn = group;
    EXPECT_EQ(PopupMainManager::instance(), popup);

    popup->InitData();
    // Visibility and input switch on at once, before any frame has run; the scale alone takes
    // time.
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable && group->blocksRaycasts);
    StepSeconds(0.6f);
    EXPECT_NEAR(content->transform().localScale.x, 1.0f, 1e-4);

    popup->DestroyData();
    // Half of the 0.6 s is not enough for the scaling to finish.
    StepSeconds(0.3f);
    EXPECT_EQ(group->alpha, 1.0f);  // still visible while it scales
    StepSeconds(0.3f);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable || group->blocksRaycasts);
}

TEST_F(ScenePieces, ParticleListSwitchesObjectsByIndex) {
    auto* manager = GameObject::Create("Particles")->AddComponent<ParticlesManager>();
    auto* fx = GameObject::Create("Sparks")->AddComponent<ui::RectTransform>();
    manager->particles = {fx};
    manager->SetActive(0, false);
    EXPECT_FALSE(fx->gameObject().activeSelf());
    manager->SetActive(0, true);
    EXPECT_TRUE(fx->gameObject().activeSelf());
    // With one entry, index 1 is the first one past the end. A bad index throws and is not
    // ignored.
    EXPECT_THROW(manager->SetActive(1, true), std::out_of_range);
    EXPECT_THROW(manager->SetActive(-1, true), std::out_of_range);
    EXPECT_EQ(ParticlesManager::Instance(), manager);
}

TEST_F(ScenePieces, CanvasLookupsParentsAndPopupsFromResources) {
    // The lookup throws without a canvas, while InstantiatePopup reports the same state as null,
    // so its callers must check the result.
    EXPECT_THROW(FuncGO::topCanvas(), std::runtime_error);
    EXPECT_EQ(FuncGO::InstantiatePopup("Popup/Ask"), nullptr);  // no canvas: none

    auto* low = MakeCanvas("Low", 1);
    auto* high = MakeCanvas("High", 5);
    auto* tie = MakeCanvas("Tie", 5);
    EXPECT_EQ(&FuncGO::topCanvas()->gameObject(), tie);  // ties go to the last found
    (void)low;

    auto* a = GameObject::Create("A", &high->transform());
    auto* b = GameObject::Create("B", &a->transform());
    auto* c = GameObject::Create("C", &b->transform());
    // The list begins with the starting transform itself: C, B, A and the canvas.
    EXPECT_EQ(FuncGO::getParents(&c->transform()).size(), 4u);
    const auto upToCanvas = FuncGO::getParents<ui::Canvas>(&c->transform());
    ASSERT_EQ(upToCanvas.size(), 4u);
    EXPECT_EQ(upToCanvas.back(), &high->transform());
    b->AddComponent<ui::CanvasGroup>();
    EXPECT_EQ(FuncGO::getParents<ui::CanvasGroup>(&c->transform()).size(), 2u);  // stops after B

    // The prefab is a function that builds a new object on each call, so the two popups below do
    // not share a Badge.
    Resources<ResourcePrefab>::Register("Popup/Ask", [] {
        return std::make_shared<const ResourcePrefab>(ResourcePrefab{[] {
            auto* go = GameObject::Create("Ask");
            go->AddComponent<Badge>()->count = 3;
            return go;
        }});
    });
    Badge* badge = FuncGO::InstantiatePopup<Badge>("Popup/Ask");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->count, 3);
    EXPECT_EQ(badge->transform().parent(), &tie->transform());
    // A canvas passed in takes precedence over the top one.
    EXPECT_EQ(FuncGO::InstantiatePopup<Badge>("Popup/Ask", low->GetComponent<ui::Canvas>())->transform().parent(),
              &low->transform());
    EXPECT_EQ(FuncGO::InstantiatePopup("Popup/None"), nullptr);
}

TEST_F(ScenePieces, CopyComponentCopiesDescribedFieldsAndReadWriteProperties) {
    Reflection::TypeInfo info{"Badge", nullptr, {}, {}, {}};
    info.fields.push_back(Reflection::Field("count", &Badge::count));
    info.fields.push_back(Reflection::Field("label", &Badge::label));
    // size_ is private, so its value can travel only through the getter and setter pair.
    info.properties.push_back(Reflection::Property("Size", &Badge::Size, &Badge::SetSize));
    // Marked as readable but not writable and given no accessors, so the copy has to pass over it.
    info.properties.push_back({"ReadOnly", true, false, {}});
    Reflection::Register(typeid(Badge), std::move(info));

    auto* from = GameObject::Create("From")->AddComponent<Badge>();
    auto* to = GameObject::Create("To")->AddComponent<Badge>();
    from->count = 4;
    from->label = "gold";
    from->SetSize(12);
    EXPECT_EQ(FuncGO::CopyComponent(from, to), to);
    EXPECT_EQ(to->count, 4);
    EXPECT_EQ(to->label, "gold");
    EXPECT_EQ(to->Size(), 12);

    // A type nobody described copies nothing.
    auto* g1 = GameObject::Create("G1")->AddComponent<ui::CanvasGroup>();
    auto* g2 = GameObject::Create("G2")->AddComponent<ui::CanvasGroup>();
    g1->alpha = 0.5f;
    FuncGO::CopyComponent(g1, g2);
    // The target keeps its own alpha of 1 instead of taking 0.5; the log line is the sign that
    // nothing was copied.
    EXPECT_EQ(g2->alpha, 1.0f);
    EXPECT_TRUE(Logged("CopyComponent: type not described"));
}

TEST_F(ScenePieces, WrappedTasksReportTheirFailures) {
    // A task that holds no work counts as completed, so waiting for it cannot block.
    Task<int> empty;
    EXPECT_TRUE(AsyncTaskExtension::IsCompleted(empty));
    Task<int> running = Later(false);
    EXPECT_FALSE(AsyncTaskExtension::IsCompleted(running));
    StepSeconds(0.2f);
    EXPECT_TRUE(AsyncTaskExtension::IsCompleted(running));

    // FailNow throws before its first wait, so the error is logged during this call, with no step
    // needed.
    AsyncTaskExtension::WrapErrors(FailNow());
    EXPECT_TRUE(Logged("Unhandled error in task: at once"));
    // The tasks are temporaries handed over to the wrapper, which has to keep them going past this
    // statement. The second one succeeds and must add no error.
    AsyncTaskExtension::WrapErrors(Later(true));
    AsyncTaskExtension::WrapErrors(Later(false));
    EXPECT_FALSE(Logged("lost reply"));
    StepSeconds(0.2f);
    EXPECT_TRUE(Logged("Unhandled error in task: lost reply"));
}
