// The UI keeps its component lookups and rectangles between frames; every change of components,
// parents or layout fields must still show in the next frame and the next raycast.

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class UiCache : public UiFixture {
protected:
    const DrawItem* Drawn(const char* name) const { return renderer->drawList().Find(name); }
    float Width(const char* name) const {
        const DrawItem* it = Drawn(name);
        if (!it || it->vertexCount == 0) return 0;
        float x0 = 1e9f, x1 = -1e9f;
        for (uint32_t i = 0; i < it->vertexCount; ++i) {
            x0 = std::min(x0, renderer->drawList().vertices[it->firstVertex + i].x);
            x1 = std::max(x1, renderer->drawList().vertices[it->firstVertex + i].x);
        }
        return x1 - x0;
    }
};

}  // namespace

TEST_F(UiCache, ChangesOfComponentsParentsAndLayoutShowInTheNextFrame) {
    GameObject* canvas = MakeCanvas();
    ui::Image* panel = MakeImage("Panel", canvas, {0, 0}, {400, 400});
    auto* childGo = GameObject::Create("Child", &panel->transform());
    auto* child = childGo->AddComponent<ui::RectTransform>();
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    child->sizeDelta = {0, 0};
    Step();
    EXPECT_FALSE(Drawn("Child")) << "no graphic yet";

    // A graphic added later is drawn, at its parent's size.
    childGo->AddComponent<ui::Image>();
    Step();
    EXPECT_NEAR(Width("Child"), 400, 0.5f);

    // The parent's size changes: the stretched child follows in the same frame.
    panel->rectTransform()->sizeDelta = {600, 400};
    Step();
    EXPECT_NEAR(Width("Child"), 600, 0.5f);

    // Moved under another parent, it takes that one's size.
    ui::Image* other = MakeImage("Other", canvas, {0, 0}, {200, 200});
    childGo->transform().SetParent(&other->transform(), false);
    Step();
    EXPECT_NEAR(Width("Child"), 200, 0.5f);

    // A canvas group added over it fades it and lets the pointer through.
    EXPECT_EQ(ui::EventSystem::Current()->RaycastView({0, 0}), childGo);
    auto* group = other->gameObject().AddComponent<ui::CanvasGroup>();
    group->alpha = 0.5f;
    group->blocksRaycasts = false;
    Step();
    ASSERT_TRUE(Drawn("Child"));
    EXPECT_NEAR(Drawn("Child")->alpha, 0.5f, 1e-4f);
    EXPECT_EQ(ui::EventSystem::Current()->RaycastView({0, 0}), &panel->gameObject());

    // A removed graphic is drawn no more.
    Destroy(childGo->GetComponent<ui::Image>());
    Step(2);
    EXPECT_FALSE(Drawn("Child"));
}

TEST_F(UiCache, AStillPointerFindsWhatComesUnderItWhenItPresses) {
    GameObject* canvas = MakeCanvas();
    int back = 0, front = 0;
    MakeButton("Back", canvas, {0, 0}, &back);
    app.input().InjectMouseMove(ToScreen({0, 0}));
    Step(3);
    // A popup opens under the still pointer; the press goes to it.
    GameObject* popup = MakeCanvas("Popup", 10);
    MakeButton("Front", popup, {0, 0}, &front);
    Step(3);
    Click({0, 0});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
}

TEST_F(UiCache, SpriteRenderersAddedOrRemovedAreDrawnOrNot) {
    auto* go = GameObject::Create("Card");
    Step();
    EXPECT_FALSE(Drawn("Card"));
    Image pixels(4, 4);
    pixels.rgba.assign(pixels.rgba.size(), 255);
    auto sprite = Sprite::FromImage(std::move(pixels));
    for (int i = 0; i < 2; ++i) {
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
    }
    Step();
    int items = 0;
    for (const DrawItem& item : renderer->drawList().items) items += item.objectName == "Card";
    EXPECT_EQ(items, 2);
    Destroy(go->GetComponent<SpriteRenderer>());
    Step(2);
    items = 0;
    for (const DrawItem& item : renderer->drawList().items) items += item.objectName == "Card";
    EXPECT_EQ(items, 1);
}
