#pragma once
// Building blocks of the screens' scene data: labels, rounded buttons, the felt, and the standard
// popup (dimmer, centred panel, title, body, primary and secondary button) with its open and close
// clips. Sizes are reference pixels (1080x1920).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
struct Sprite;
namespace ui {
struct AnimatorController;
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class PopupAnimation;

namespace scenekit {

// The palette of the screens.
// Opaque: what lies behind a popup must not show through its body.
inline constexpr engine::Color kPanel = engine::Color::FromBytes(0x10, 0x15, 0x1C);
inline constexpr engine::Color kPrimary = engine::Color::FromBytes(0x2F, 0x80, 0xED);
inline constexpr engine::Color kSecondary = engine::Color::FromBytes(0x3A, 0x43, 0x50);
inline constexpr engine::Color kDanger = engine::Color::FromBytes(0xD6, 0x45, 0x45);
inline constexpr engine::Color kGold = engine::Color::FromBytes(0xF2, 0xC1, 0x4E);
inline constexpr engine::Color kWhite{1, 1, 1, 1};

// A child with a layout rectangle of `size` at `pos` from the point `anchor` of its parent.
engine::ui::RectTransform* Place(engine::GameObject* go, engine::Vector2 anchor, engine::Vector2 pos,
                                 engine::Vector2 size);
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor = {0.5f, 0.5f},
                          engine::Vector2 pos = {}, engine::Vector2 size = {100, 100});
// A child stretched over its parent.
engine::GameObject* Fill(engine::GameObject* parent, const std::string& name);

// A click handler that calls `fn` on `target` while the target lives (a destroyed one is skipped).
template <class T, class F>
std::function<void()> Bind(T* target, F fn) {
    engine::Ref<T> ref(target);
    return [ref, fn] {
        if (ref) (ref.Get()->*fn)();
    };
}

// A root canvas; `cameraSpace` canvases sort with the sprites (a background under the cards).
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder, bool cameraSpace = false,
                               const std::string& layer = "UI");
// The main camera, cleared to the felt's edge colour.
engine::GameObject* MakeCamera();
// Background `index` of the art over the whole parent.
engine::ui::Image* Felt(engine::GameObject* parent, int index = 0);

// The game's title, centred `y` above the middle of the parent: a fan of the four aces over the name.
void AddTitle(engine::GameObject* parent, float y);

engine::ui::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                        bool bold, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 box,
                        engine::Color color = kWhite);
// A rounded button of `fill` with a bold caption; its click runs `onClick`.
engine::ui::Button* RoundButton(engine::GameObject* parent, const std::string& name, const std::string& caption,
                                int captionSize, engine::Color fill, engine::Vector2 anchor, engine::Vector2 pos,
                                engine::Vector2 size, std::function<void()> onClick);

// A white rounded sprite of radius 32 (for `radius` >= 32) or 16, tinted through its image.
std::shared_ptr<const engine::Sprite> RoundedWhite(float radius);
// A rounded panel of `color` that lets clicks through to what it holds.
engine::ui::Image* RoundedRect(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 pos, engine::Vector2 size, engine::Color color, float radius = 16);

// The standard popup, hidden (its object inactive) below `parent`. The open clip scales the panel
// up from 85 % while the popup fades in; the close clip shrinks it a little while it fades out.
struct Popup {
    PopupAnimation* animation = nullptr;
    engine::ui::Text* title = nullptr;
    engine::ui::Text* body = nullptr;
    engine::ui::Button* primary = nullptr;
    engine::ui::Button* secondary = nullptr;
};
Popup MakePopup(engine::GameObject* parent, const std::string& name, const std::string& title,
                const std::string& body, const std::string& primaryCaption, engine::Color primaryFill,
                const std::string& secondaryCaption);
// The animator states every popup shares: "Hidden", "Open" (clip "PopupOpen"), "Close" ("PopupClose").
std::shared_ptr<const engine::ui::AnimatorController> PopupController();
// A popup's root below `parent`: its PopupAnimation, driven by an animator on PopupController()
// whose clip ends finish the show and the hide, and a dimmer that takes the clicks meant for what
// lies behind. Returns the animation; the root is its object, still active so that the caller
// builds the panel and then hides it.
PopupAnimation* MakePopupRoot(engine::GameObject* parent, const std::string& name);
inline constexpr float kPopupOpenTime = 0.22f;
inline constexpr float kPopupCloseTime = 0.16f;

}  // namespace scenekit
