/*
 * Builds the pieces that several screens share: camera, felt, title, tall-screen strip and popups.
 * Sprites and the popup animator are made on first use and kept in function-local statics, so
 * later screens reuse them. A popup grows in layers: MakePopupRoot sets up the animated root, the
 * dimmer and a default back key, and MakePopup adds the panel with its texts and two buttons. The
 * animation clips find their targets by object name, which ties the builders to PopupController.
 */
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
#include "app/scenes/BackKeys.h"
#include "toolkit/layout/AndroidBackButton.h"
#include "toolkit/layout/FitReso.h"

using namespace engine;
using namespace uikit;

namespace scenekit {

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
    // An index outside 0..3 falls back to background 0, so the static array is never read out of
    // bounds.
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
    // The art's suit numbers in fan order, left to right.
    const int suits[4] = {1, 0, 2, 3};
    for (int i = 0; i < 4; ++i) {
        if (!aces[i]) aces[i] = Sprite::FromImage(art::CardFace(0, suits[i], 0, 1.5f), "Title Ace");
        // The four angles are -16.5, -5.5, 5.5 and 16.5 degrees. They are negated on the pivot
        // because a positive z rotation turns counterclockwise, so the first card leans left.
        const float angle = (static_cast<float>(i) - 1.5f) * 11.0f;
        // The pivot lies 700 below the title's top edge, 140 under its bottom edge as the title is
        // 560 high. Each card sits 510 above its own pivot, so turning the pivot swings the card
        // along one common arc.
        auto* pivot = Child(title, "Fan", {0.5f, 1.0f}, {0, -700}, {10, 10});
        pivot->transform().localEulerAngles.z = -angle;
        auto* card = Child(pivot, "Ace", {0.5f, 0.5f}, {0, 510}, {204, 285})->AddComponent<ui::Image>();
        card->sprite = aces[i];
        card->raycastTarget = false;
    }
    Label(title, "Name", "Klondike", 120, true, {0.5f, 0.0f}, {0, 110}, {900, 140});
    Label(title, "Subtitle", "S O L I T A I R E", 44, true, {0.5f, 0.0f}, {0, 30}, {900, 60}, kGold);
}

std::shared_ptr<const ui::AnimatorController> PopupController() {
    static std::shared_ptr<const ui::AnimatorController> controller = [] {
        auto hidden = std::make_shared<ui::AnimClip>();
        hidden->name = "PopupHidden";
        // An empty path means the animated root, which therefore needs a CanvasGroup for the
        // alpha; "Panel" is the child of that name. A builder that names its panel otherwise gets
        // the fade without the scaling.
        hidden->tracks.push_back({"", ui::AnimProperty::Alpha, {{0, 0}}});
        hidden->tracks.push_back({"Panel", ui::AnimProperty::Scale, {{0, 0.85f}}});

        auto open = std::make_shared<ui::AnimClip>();
        open->name = "PopupOpen";
        // The fade is over at 70 % of the open time, 0.154 s of 0.22 s, the moment the panel
        // reaches its 1.03 peak; the rest of the clip settles it to 1.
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
        // The `show` flag drives both steps: set, it leads from Hidden to Open; cleared, from Open
        // to Close. This table has no transition out of Close.
        c->transitions = {{"Hidden", "Open", {{"show", Cond::Mode::If}}},
                          {"Open", "Close", {{"show", Cond::Mode::IfNot}}}};
        return c;
    }();
    return controller;
}

void EnsureTallScreenFrame() {
    // The tag marks the canvas as made, so a second call, from another scene for instance, adds
    // nothing.
    if (GameObject::FindWithTag("Canvas S10")) return;
    auto* canvas = MakeCanvas("Canvas S10", 1000);
    canvas->tag = "Canvas S10";
    canvas->AddComponent<AndroidBackButton>();
    auto* frame = Fill(canvas, "Frame");
    auto* rect = frame->GetComponent<ui::RectTransform>();
    // Anchored to both top corners with the pivot on the top edge: a width delta of 0 means full
    // parent width, and the strip hangs down by the given height.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, static_cast<float>(FitReso::SAMSUNG_S10_HEIGHT)};
    rect->SetAnchoredPosition({0, 0});
    auto* strip = frame->AddComponent<ui::Image>();
    strip->color = Color{0, 0, 0, 1};
    strip->raycastTarget = false;
    frame->SetActive(false);
}

PopupAnimation* MakePopupRoot(GameObject* parent, const std::string& name) {
    auto* root = Fill(parent, name);
    root->AddComponent<ui::CanvasGroup>();
    auto* animation = root->AddComponent<PopupAnimation>();
    auto* animator = root->AddComponent<ui::Animator>();
    animator->controller = PopupController();
    // The clips' ends are where the popup's one-shot actions run.
    Ref<PopupAnimation> popup(animation);
    // The names must match the clips of PopupController; the end of "PopupHidden" is ignored. The
    // Ref keeps a late clip end from reaching a popup that is gone.
    animator->onClipEnd.AddListener([popup](const std::string& clip) {
        if (!popup) return;
        if (clip == "PopupOpen") popup->OnShowComplete();
        else if (clip == "PopupClose") popup->fullyHide();
    });

    // The dimmer takes the clicks meant for what lies behind.
    Dimmer(root);
    // Until its builder says otherwise, the back key closes the popup.
    PopupBackKey(animation, [popup] {
        if (popup) popup->hide(false);
    });
    return animation;
}

// Both buttons are made without a click handler, so the caller attaches its own through the
// returned struct.
Popup MakePopup(GameObject* parent, const std::string& name, const std::string& title, const std::string& body,
                const std::string& primaryCaption, Color primaryFill, const std::string& secondaryCaption) {
    Popup p;
    p.animation = MakePopupRoot(parent, name);
    GameObject* root = &p.animation->gameObject();

    const Vector2 size{860, 620};
    auto* panel = Panel(root, "Panel", {0, 0}, size);

    p.title = Label(panel, "Title", title, 64, true, {0.5f, 1}, {0, -90}, {size.x - 80, 90});
    p.body = Label(panel, "Body", body, 40, false, {0.5f, 1}, {0, -250}, {size.x - 120, 180},
                   Color{1, 1, 1, 0.82f});
    const Vector2 button{340, 120};
    // With centres at -190 and 190 and a width of 340, the buttons leave a gap of 40 between them
    // and 70 to each side of the 860 wide panel.
    p.secondary = RoundButton(panel, "Secondary", secondaryCaption, 44, kSecondary, {0.5f, 0}, {-190, 110}, button,
                              nullptr);
    p.primary = RoundButton(panel, "Primary", primaryCaption, 44, primaryFill, {0.5f, 0}, {190, 110}, button, nullptr);
    // The back key answers as the secondary choice (cancel, stay) unless the builder binds another.
    Ref<ui::Button> secondary(p.secondary);
    // Going through onClick runs whatever listeners the caller has added by then, and the
    // interactable check keeps the back key from answering for a locked button.
    PopupBackKey(p.animation, [secondary] {
        if (secondary && secondary->interactable) secondary->onClick.Invoke();
    });
    // Hidden last, once the panel is complete.
    root->SetActive(false);
    return p;
}

}  // namespace scenekit
