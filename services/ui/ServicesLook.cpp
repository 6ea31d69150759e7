/*
 * Builds panel widgets in code: MakeRect creates the object and its rectangle, and the other
 * builders add an image, text or button to it. The rounded shapes are sprites made on first use
 * and then shared, so a builder sets colour on the image and leaves the sprite alone.
 */
#include "services/ui/ServicesLook.h"

#include <memory>

#include "engine/render/Shapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ServicesLook {

using namespace engine;
using engine::ui::Button;
using engine::ui::RectTransform;
using engine::ui::Text;
using UiImage = engine::ui::Image;

namespace {
// Shared white shapes, tinted per use by the image colour.
const std::shared_ptr<Sprite>& RoundedWhite() {
    static const std::shared_ptr<Sprite> s = MakeRoundedSprite(kPanelRadius, Color{});
    return s;
}
const std::shared_ptr<Sprite>& ButtonWhite() {
    static const std::shared_ptr<Sprite> s = MakeRoundedSprite(24.0f, Color{});
    return s;
}
const std::shared_ptr<Sprite>& Shadow() {
    static const std::shared_ptr<Sprite> s = MakeShadowSprite(kPanelRadius, 24.0f);
    return s;
}
}  // namespace

RectTransform* MakeRect(const std::string& name, GameObject* parent, Vector2 size, Vector2 pos) {
    // Without a parent the object is created as a root.
    auto* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

UiImage* MakeFill(const std::string& name, GameObject* parent, Color color) {
    auto* rt = MakeRect(name, parent, {0, 0});
    rt->Stretch();
    auto* img = rt->gameObject().AddComponent<UiImage>();
    img->color = color;
    return img;
}

UiImage* MakeDimmer(GameObject* parent) {
    UiImage* img = MakeFill("Dimmer", parent, kDimmer);
    auto* rt = img->GetComponent<RectTransform>();
    // Pushes each edge 200 units past the parent: over a 1080 x 1920 parent the dimmer measures
    // 1480 x 2320.
    rt->SetOffsetMin({-200, -200});
    rt->SetOffsetMax({200, 200});
    return img;
}

UiImage* MakePanel(const std::string& name, GameObject* parent, Vector2 size, Vector2 pos, Color fill) {
    // A 600 x 400 panel gets a 648 x 448 shadow, reaching 24 past it on each side before the shift
    // 10 down. The shadow is a sibling of the panel, so moving or hiding the returned panel leaves
    // it behind.
    auto* shadow = MakeRect(name + "Shadow", parent, {size.x + 48, size.y + 48}, {pos.x, pos.y - 10});
    auto* shadowImg = shadow->gameObject().AddComponent<UiImage>();
    shadowImg->sprite = Shadow();
    shadowImg->type = UiImage::Type::Sliced;
    // Otherwise the shadow's margin would take pointer input outside the panel.
    shadowImg->raycastTarget = false;
    auto* rt = MakeRect(name, parent, size, pos);
    auto* img = rt->gameObject().AddComponent<UiImage>();
    img->sprite = RoundedWhite();
    img->type = UiImage::Type::Sliced;
    img->color = fill;
    return img;
}

Text* MakeLabel(const std::string& name, GameObject* parent, const std::string& text, int size, bool bold,
                Vector2 rectSize, Vector2 pos, TextAnchor alignment, Color color) {
    auto* rt = MakeRect(name, parent, rectSize, pos);
    auto* t = rt->gameObject().AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->alignment = alignment;
    t->color = color;
    // Lets the pointer through, so a caption does not take the press meant for its button.
    t->raycastTarget = false;
    return t;
}

Button* MakeButton(const std::string& name, GameObject* parent, const std::string& caption, Vector2 size, Vector2 pos,
                   Color fill) {
    auto* rt = MakeRect(name, parent, size, pos);
    auto* img = rt->gameObject().AddComponent<UiImage>();
    img->sprite = ButtonWhite();
    img->type = UiImage::Type::Sliced;
    img->color = fill;
    auto* button = rt->gameObject().AddComponent<Button>();
    auto* label = MakeLabel("Text", &rt->gameObject(), caption, kButtonTextSize, true, size);
    // Replaces the fixed size passed just above, so the caption follows its button when that is
    // resized.
    label->GetComponent<RectTransform>()->Stretch();
    return button;
}

}  // namespace ServicesLook
