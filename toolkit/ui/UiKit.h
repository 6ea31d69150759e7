#pragma once
// The game's one UI kit: the palette and the building blocks of every screen, popup and service
// panel (layout rectangles, labels, rounded buttons and panels, dimmers, canvases). Sizes are
// reference pixels (1080x1920). Parent first, then the object's name, in every builder.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/TextRenderer.h"

namespace engine {
class GameObject;
struct Sprite;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace uikit {

// --- Palette ---
// Opaque: what lies behind a popup must not show through its body.
inline constexpr engine::Color kPanel = engine::Color::FromBytes(0x10, 0x15, 0x1C);
inline constexpr engine::Color kPrimary = engine::Color::FromBytes(0x2F, 0x80, 0xED);
inline constexpr engine::Color kSecondary = engine::Color::FromBytes(0x3A, 0x43, 0x50);
inline constexpr engine::Color kDanger = engine::Color::FromBytes(0xD6, 0x45, 0x45);
inline constexpr engine::Color kGold = engine::Color::FromBytes(0xF2, 0xC1, 0x4E);
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kMutedText = engine::Color::FromBytes(0xB8, 0xC0, 0xCC);
inline constexpr engine::Color kDimmer{0, 0, 0, 0.55f};

// --- Type sizes of the service panels ---
inline constexpr int kTitleSize = 72;
inline constexpr int kBodySize = 40;
inline constexpr int kButtonTextSize = 48;

// --- Layout ---
// Gives `go` a layout rectangle of `size` at `pos` from the point `anchor` of its parent.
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

// --- Pieces ---
engine::ui::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                        bool bold, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 box,
                        engine::Color color = kWhite,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A rounded button of `fill` with a bold caption (its child "Text"); its click runs `onClick`.
engine::ui::Button* RoundButton(engine::GameObject* parent, const std::string& name, const std::string& caption,
                                int captionSize, engine::Color fill, engine::Vector2 anchor, engine::Vector2 pos,
                                engine::Vector2 size, std::function<void()> onClick);

// A white rounded sprite of radius 32 (for `radius` >= 32) or 16, tinted through its image.
std::shared_ptr<const engine::Sprite> RoundedWhite(float radius);
// A rounded panel of `color` that lets clicks through to what it holds.
engine::ui::Image* RoundedRect(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 pos, engine::Vector2 size, engine::Color color, float radius = 16);
// A panel: a rounded face of `fill` (child "Face", catching the pointer) over a soft shadow (child
// "Shadow"). Returns the panel's root, which holds what the caller puts on it.
engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, engine::Vector2 pos,
                          engine::Vector2 size, engine::Color fill = kPanel);
// A plain colour over the whole parent (an ad's backdrop); it catches the pointer.
engine::ui::Image* Backdrop(engine::GameObject* parent, const std::string& name, engine::Color color);
// The dimmer behind a popup ("Dimmer"), reaching `bleed` past each edge of its parent (over the safe
// margins), catching the clicks meant for what lies behind.
engine::ui::Image* Dimmer(engine::GameObject* parent, float bleed = 0.0f);

}  // namespace uikit
