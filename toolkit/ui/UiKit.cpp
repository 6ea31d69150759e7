/*
 * Builds UI objects in layers: Place sets the layout rectangle, Child and Fill create objects that
 * have one, and the other builders add images, texts and buttons on top. Rounded shapes and
 * shadows come from sprites made on first use and then shared, with colour supplied by each image.
 * Builders attach the new object to its parent at once, so the order of calls is the order of
 * siblings.
 */
#include "toolkit/ui/UiKit.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace uikit {

namespace {

constexpr float kRadius = 32;

// A button's pill: rounded by half its height up to the panel radius.
std::shared_ptr<const Sprite> Pill(float radius) {
    // Keyed by exact radius, so buttons of equal height share a sprite, and each new height under
    // 64 adds an entry that stays for the life of the program. The reference points into the map,
    // so assigning it fills the slot.
    static std::map<float, std::shared_ptr<Sprite>> pills;
    auto& sprite = pills[radius];
    if (!sprite) sprite = MakeRoundedSprite(radius, kWhite);
    return sprite;
}

std::shared_ptr<const Sprite> Shadow() {
    static std::shared_ptr<Sprite> shadow = MakeShadowSprite(kRadius, 28);
    return shadow;
}

}  // namespace

ui::RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto* rt = go->GetComponent<ui::RectTransform>();
    if (!rt) rt = go->AddComponent<ui::RectTransform>();
    // With both anchors on one point the rectangle does not stretch with its parent, so sizeDelta
    // is its whole size. An existing rectangle is reused and overwritten.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

GameObject* Child(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    Place(go, anchor, pos, size);
    return go;
}

GameObject* Fill(GameObject* parent, const std::string& name) {
    auto* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->AddComponent<ui::RectTransform>()->Stretch();
    return go;
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder, bool cameraSpace, const std::string& layer) {
    auto* go = GameObject::Create(name);
    go->AddComponent<ui::RectTransform>();
    auto* canvas = go->AddComponent<ui::Canvas>();
    canvas->sortingOrder = sortingOrder;
    // The layer name is used only in camera space; otherwise the argument is ignored.
    if (cameraSpace) {
        canvas->renderMode = ui::Canvas::RenderMode::ScreenSpaceCamera;
        canvas->sortingLayerName = layer;
    }
    return go;
}

ui::Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, bool bold,
                Vector2 anchor, Vector2 pos, Vector2 box, Color color, TextAnchor alignment) {
    auto* t = Child(parent, name, anchor, pos, box)->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->color = color;
    t->alignment = alignment;
    // Text takes no pointer events, so a caption never blocks the button or panel beneath it.
    t->raycastTarget = false;
    return t;
}

std::shared_ptr<const Sprite> RoundedWhite(float radius) {
    // White, so one sprite serves every colour through the image's tint.
    static std::shared_ptr<Sprite> big = MakeRoundedSprite(kRadius, kWhite);
    static std::shared_ptr<Sprite> small = MakeRoundedSprite(16, kWhite);
    // Only two radii exist: a request for 20 gets the 16 sprite, and one for 50 gets the 32.
    return radius >= kRadius ? big : small;
}

ui::Image* RoundedRect(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                       Color color, float radius) {
    auto* image = Child(parent, name, anchor, pos, size)->AddComponent<ui::Image>();
    image->sprite = RoundedWhite(radius);
    image->type = ui::Image::Type::Sliced;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

ui::Button* RoundButton(GameObject* parent, const std::string& name, const std::string& caption, int captionSize,
                        Color fill, Vector2 anchor, Vector2 pos, Vector2 size, std::function<void()> onClick) {
    auto* go = Child(parent, name, anchor, pos, size);
    auto* image = go->AddComponent<ui::Image>();
    // The radius is capped at half the height so the corners fit: a height of 48 gives 24, while
    // 64 and above give 32. The image keeps its default raycast setting, unlike RoundedRect, as
    // the button needs the presses.
    image->sprite = Pill(size.y >= 2 * kRadius ? kRadius : size.y / 2);
    image->type = ui::Image::Type::Sliced;
    image->color = fill;
    auto* button = go->AddComponent<ui::Button>();
    button->onClick.AddListener(std::move(onClick));
    // The caption box is 16 narrower than the button, 8 on each side, and the text stays on one
    // line.
    Label(go, "Text", caption, captionSize, true, {0.5f, 0.5f}, {0, 0}, {size.x - 16, size.y})->wrap = false;
    return button;
}

GameObject* Panel(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size, Color fill) {
    auto* panel = Child(parent, name, {0.5f, 0.5f}, pos, size);
    // Grows the shadow 28 past each side of the panel, then moves it by -14 in y, so it shows 14
    // beyond one horizontal edge and 42 beyond the other. It is created before the face so that
    // the face covers it.
    auto* shadow = Child(panel, "Shadow", {0.5f, 0.5f}, {0, -14}, {size.x + 56, size.y + 56})->AddComponent<ui::Image>();
    shadow->sprite = Shadow();
    shadow->type = ui::Image::Type::Sliced;
    shadow->raycastTarget = false;
    auto* face = Fill(panel, "Face")->AddComponent<ui::Image>();
    face->sprite = RoundedWhite(kRadius);
    face->type = ui::Image::Type::Sliced;
    face->color = fill;
    return panel;
}

ui::Image* Backdrop(GameObject* parent, const std::string& name, Color color) {
    auto* image = Fill(parent, name)->AddComponent<ui::Image>();
    image->color = color;
    return image;
}

ui::Image* Dimmer(GameObject* parent, float bleed) {
    ui::Image* image = Backdrop(parent, "Dimmer", kDimmer);
    if (bleed != 0.0f) {
        auto* rt = image->GetComponent<ui::RectTransform>();
        // Opposite signs push both corners outward: a bleed of 100 makes the dimmer 200 wider and
        // 200 taller than its parent.
        rt->SetOffsetMin({-bleed, -bleed});
        rt->SetOffsetMax({bleed, bleed});
    }
    return image;
}

}  // namespace uikit
