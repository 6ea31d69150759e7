#include "app/scenes/ScreenKit.h"

#include "app/art/CardArt.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Shapes.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/popups/PopupAnimation.h"

using namespace engine;

namespace scenekit {

namespace {

constexpr float kRadius = 32;

std::shared_ptr<const Sprite> Rounded(float radius) {
    // White, so one sprite serves every colour through the image's tint.
    static std::shared_ptr<Sprite> sprites[2];
    const int i = radius >= kRadius ? 0 : 1;
    if (!sprites[i]) sprites[i] = MakeRoundedSprite(radius, kWhite);
    return sprites[i];
}

std::shared_ptr<const Sprite> Shadow() {
    static std::shared_ptr<Sprite> shadow = MakeShadowSprite(kRadius, 28);
    return shadow;
}

}  // namespace

ui::RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto* rt = go->GetComponent<ui::RectTransform>();
    if (!rt) rt = go->AddComponent<ui::RectTransform>();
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
    auto* go = GameObject::Create(name, &parent->transform());
    go->AddComponent<ui::RectTransform>()->Stretch();
    return go;
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder, bool cameraSpace, const std::string& layer) {
    auto* go = GameObject::Create(name);
    go->AddComponent<ui::RectTransform>();
    auto* canvas = go->AddComponent<ui::Canvas>();
    canvas->sortingOrder = sortingOrder;
    if (cameraSpace) {
        canvas->renderMode = ui::Canvas::RenderMode::ScreenSpaceCamera;
        canvas->sortingLayerName = layer;
    }
    return go;
}

GameObject* MakeCamera() {
    auto* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().localPosition = {0, 0, -10};
    camera->AddComponent<Camera>()->backgroundColor = Color::FromBytes(0x0B, 0x4F, 0x25);
    return camera;
}

ui::Image* Felt(GameObject* parent, int index) {
    // Drawn at the default window size: the felt is soft and a full-size one costs start-up time.
    static std::shared_ptr<Sprite> felt[4];
    const int slot = index >= 0 && index < 4 ? index : 0;
    if (!felt[slot]) felt[slot] = Sprite::FromImage(art::Background(slot, 540, 960), "Felt");
    auto* image = Fill(parent, "Background")->AddComponent<ui::Image>();
    image->sprite = felt[slot];
    image->raycastTarget = false;
    return image;
}

void AddTitle(GameObject* parent, float y) {
    auto* title = Child(parent, "Title", {0.5f, 0.5f}, {0, y}, {900, 560});
    // Hearts, clubs, diamonds, spades fanned from a point below the cards.
    static std::shared_ptr<Sprite> aces[4];
    const int suits[4] = {1, 0, 2, 3};
    for (int i = 0; i < 4; ++i) {
        if (!aces[i]) aces[i] = Sprite::FromImage(art::CardFace(0, suits[i], 0, 1.5f), "Title Ace");
        const float angle = (static_cast<float>(i) - 1.5f) * 11.0f;
        auto* pivot = Child(title, "Fan", {0.5f, 1.0f}, {0, -700}, {10, 10});
        pivot->transform().localEulerAngles.z = -angle;
        auto* card = Child(pivot, "Ace", {0.5f, 0.5f}, {0, 510}, {204, 285})->AddComponent<ui::Image>();
        card->sprite = aces[i];
        card->raycastTarget = false;
    }
    Label(title, "Name", "Klondike", 120, true, {0.5f, 0.0f}, {0, 110}, {900, 140});
    Label(title, "Subtitle", "S O L I T A I R E", 44, true, {0.5f, 0.0f}, {0, 30}, {900, 60}, kGold);
}

ui::Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, bool bold,
                Vector2 anchor, Vector2 pos, Vector2 box, Color color) {
    auto* t = Child(parent, name, anchor, pos, box)->AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

std::shared_ptr<const Sprite> RoundedWhite(float radius) {
    static std::shared_ptr<Sprite> big = MakeRoundedSprite(32, kWhite);
    static std::shared_ptr<Sprite> small = MakeRoundedSprite(16, kWhite);
    return radius >= 32 ? big : small;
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
    image->sprite = Rounded(size.y >= 2 * kRadius ? kRadius : size.y / 2);
    image->type = ui::Image::Type::Sliced;
    image->color = fill;
    auto* button = go->AddComponent<ui::Button>();
    button->onClick.AddListener(std::move(onClick));
    Label(go, "Text", caption, captionSize, true, {0.5f, 0.5f}, {0, 0}, {size.x - 16, size.y})->wrap = false;
    return button;
}

std::shared_ptr<const ui::AnimatorController> PopupController() {
    static std::shared_ptr<const ui::AnimatorController> controller = [] {
        auto hidden = std::make_shared<ui::AnimClip>();
        hidden->name = "PopupHidden";
        hidden->tracks.push_back({"", ui::AnimProperty::Alpha, {{0, 0}}});
        hidden->tracks.push_back({"Panel", ui::AnimProperty::Scale, {{0, 0.85f}}});

        auto open = std::make_shared<ui::AnimClip>();
        open->name = "PopupOpen";
        open->tracks.push_back({"", ui::AnimProperty::Alpha, {{0, 0}, {kPopupOpenTime * 0.7f, 1}}});
        // A small overshoot, then settle: the panel lands rather than snaps.
        open->tracks.push_back(
            {"Panel", ui::AnimProperty::Scale, {{0, 0.85f}, {kPopupOpenTime * 0.7f, 1.03f}, {kPopupOpenTime, 1}}, true});

        auto close = std::make_shared<ui::AnimClip>();
        close->name = "PopupClose";
        close->tracks.push_back({"", ui::AnimProperty::Alpha, {{0, 1}, {kPopupCloseTime, 0}}});
        close->tracks.push_back({"Panel", ui::AnimProperty::Scale, {{0, 1}, {kPopupCloseTime, 0.92f}}, true});

        auto c = std::make_shared<ui::AnimatorController>();
        c->states = {{"Hidden", hidden}, {"Open", open}, {"Close", close}};
        c->defaultState = "Hidden";
        using Cond = ui::AnimCondition;
        c->transitions = {{"Hidden", "Open", {{"show", Cond::Mode::If}}},
                          {"Open", "Close", {{"show", Cond::Mode::IfNot}}}};
        return c;
    }();
    return controller;
}

PopupAnimation* MakePopupRoot(GameObject* parent, const std::string& name) {
    auto* root = Fill(parent, name);
    root->AddComponent<ui::CanvasGroup>();
    auto* animation = root->AddComponent<PopupAnimation>();
    auto* animator = root->AddComponent<ui::Animator>();
    animator->controller = PopupController();
    // The clips' ends are where the popup's one-shot actions run.
    Ref<PopupAnimation> popup(animation);
    animator->onClipEnd.AddListener([popup](const std::string& clip) {
        if (!popup) return;
        if (clip == "PopupOpen") popup->OnShowComplete();
        else if (clip == "PopupClose") popup->fullyHide();
    });

    // The dimmer takes the clicks meant for what lies behind.
    auto* dimmer = Fill(root, "Dimmer")->AddComponent<ui::Image>();
    dimmer->color = Color{0, 0, 0, 0.55f};
    return animation;
}

Popup MakePopup(GameObject* parent, const std::string& name, const std::string& title, const std::string& body,
                const std::string& primaryCaption, Color primaryFill, const std::string& secondaryCaption) {
    Popup p;
    p.animation = MakePopupRoot(parent, name);
    GameObject* root = &p.animation->gameObject();

    const Vector2 size{860, 620};
    auto* panel = Child(root, "Panel", {0.5f, 0.5f}, {0, 0}, size);
    auto* shadow = Child(panel, "Shadow", {0.5f, 0.5f}, {0, -14}, {size.x + 56, size.y + 56})->AddComponent<ui::Image>();
    shadow->sprite = Shadow();
    shadow->type = ui::Image::Type::Sliced;
    shadow->raycastTarget = false;
    auto* face = Fill(panel, "Face")->AddComponent<ui::Image>();
    face->sprite = Rounded(kRadius);
    face->type = ui::Image::Type::Sliced;
    face->color = kPanel;

    p.title = Label(panel, "Title", title, 64, true, {0.5f, 1}, {0, -90}, {size.x - 80, 90});
    p.body = Label(panel, "Body", body, 40, false, {0.5f, 1}, {0, -250}, {size.x - 120, 180},
                   Color{1, 1, 1, 0.82f});
    const Vector2 button{340, 120};
    p.secondary = RoundButton(panel, "Secondary", secondaryCaption, 44, kSecondary, {0.5f, 0}, {-190, 110}, button,
                              nullptr);
    p.primary = RoundButton(panel, "Primary", primaryCaption, 44, primaryFill, {0.5f, 0}, {190, 110}, button, nullptr);
    root->SetActive(false);
    return p;
}

}  // namespace scenekit
