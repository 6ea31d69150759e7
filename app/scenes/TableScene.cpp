/*
 * Builds a plain table scene in code: a camera, one canvas holding the felt and another holding
 * two lines of text. Objects are created first, then filled in through their components, and
 * children are attached by passing the parent's transform to GameObject::Create. The Scene
 * argument is unused.
 */
#include "app/art/CardArt.h"
#include "app/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

ui::RectTransform* AddRect(GameObject* go) { return go->AddComponent<ui::RectTransform>(); }

// Both anchors share one point, so the box keeps the size given in sizeDelta rather than
// stretching with its parent. Labels ignore raycasts, so they don't catch input.
ui::Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, bool bold,
                Vector2 anchor, Vector2 pos, Vector2 box, Color color) {
    auto* go = GameObject::Create(name, &parent->transform());
    auto* rt = AddRect(go);
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = box;
    rt->SetAnchoredPosition(pos);
    auto* t = go->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

}  // namespace

void BuildTableScene(Scene&) {
    auto* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().localPosition = {0, 0, -10};
    camera->AddComponent<Camera>()->backgroundColor = Color::FromBytes(0x0B, 0x4F, 0x25);

    // The felt lies under everything the board will draw.
    auto* back = GameObject::Create("Background Canvas");
    AddRect(back);
    auto* backCanvas = back->AddComponent<ui::Canvas>();
    backCanvas->renderMode = ui::Canvas::RenderMode::ScreenSpaceCamera;
    backCanvas->sortingLayerName = "Background";
    auto* felt = GameObject::Create("Background", &back->transform());
    AddRect(felt)->Stretch();
    auto* feltImage = felt->AddComponent<ui::Image>();
    feltImage->sprite = Sprite::FromImage(art::Background(0, 540, 960), "Felt");
    // The felt fills its canvas, so as a raycast target it could catch input over the whole table.
    feltImage->raycastTarget = false;

    auto* ui = GameObject::Create("Table Canvas");
    AddRect(ui);
    ui->AddComponent<ui::Canvas>()->sortingOrder = 10;
    // Anchored at the middle of the top edge; the offset of -140 moves it down into view.
    Label(ui, "Caption", "Klondike", 72, true, {0.5f, 1.0f}, {0, -140}, {1000, 100}, Color{1, 1, 1, 1});
    Label(ui, "Subtitle", "The table is being laid", 40, false, {0.5f, 0.5f}, {0, 0}, {1000, 60},
          Color{1, 1, 1, 0.7f});
}
