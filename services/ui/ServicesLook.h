#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/TextRenderer.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

// Builders for the service panels (dialog, ad placeholders, leaderboard stand-in), in the game's
// look: dark rounded panels, bold captions, blue primary buttons.
namespace ServicesLook {

// Opaque: what lies behind a popup must not show through its body.
inline constexpr engine::Color kPanel = engine::Color::FromBytes(0x10, 0x15, 0x1C);
inline constexpr engine::Color kDimmer{0.0f, 0.0f, 0.0f, 0.55f};
inline constexpr engine::Color kPrimary = engine::Color::FromBytes(0x2F, 0x80, 0xED);
inline constexpr engine::Color kSecondary = engine::Color::FromBytes(0x3A, 0x43, 0x50);
inline constexpr engine::Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kMutedText = engine::Color::FromBytes(0xB8, 0xC0, 0xCC);
inline constexpr float kPanelRadius = 32.0f;
inline constexpr int kTitleSize = 72;
inline constexpr int kBodySize = 40;
inline constexpr int kButtonTextSize = 48;

// A UI object under `parent` with a layout rectangle (anchored at the parent's centre).
engine::ui::RectTransform* MakeRect(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                                    engine::Vector2 pos = {0, 0});
// A plain colour over the whole parent (a dimmer, an ad's backdrop); it catches the pointer.
engine::ui::Image* MakeFill(const std::string& name, engine::GameObject* parent, engine::Color color);
// The dimmer behind a popup: over the whole screen, safe margins included, catching the pointer so
// nothing behind is clickable.
engine::ui::Image* MakeDimmer(engine::GameObject* parent);
// A rounded panel with a soft shadow behind it.
engine::ui::Image* MakePanel(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                             engine::Vector2 pos = {0, 0}, engine::Color fill = kPanel);
// A label filling its rectangle.
engine::ui::Text* MakeLabel(const std::string& name, engine::GameObject* parent, const std::string& text,
                            int size, bool bold, engine::Vector2 rectSize, engine::Vector2 pos = {0, 0},
                            engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                            engine::Color color = kTextColor);
// A rounded button with a centred caption (its child "Text").
engine::ui::Button* MakeButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                               engine::Vector2 size, engine::Vector2 pos = {0, 0}, engine::Color fill = kPrimary);

}  // namespace ServicesLook
