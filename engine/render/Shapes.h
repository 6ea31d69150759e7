#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace engine {

// Generated art for panels, buttons and backgrounds: anti-aliased shapes drawn into images.

// A w x h image holding a rounded rectangle of corner `radius` filled with `fill`, with an optional
// inner border `borderWidth` wide in `border`; outside is transparent.
Image MakeRoundedRect(int w, int h, float radius, Color fill, float borderWidth = 0.0f, Color border = {});

// A 9-sliced rounded panel: corners of `radius` keep their shape however the UI image stretches it.
std::shared_ptr<Sprite> MakeRoundedSprite(float radius, Color fill, float borderWidth = 0.0f, Color border = {});

// How far in from each edge slicing must keep a rounded rect whole: past it MakeRoundedRect paints
// flat fill, and along an edge a pixel depends only on its distance to that edge.
int RoundedSliceBorder(float radius, float borderWidth = 0.0f);

// A small 9-sliced sprite that, drawn sliced at w x h, shows the pixels of MakeRoundedRect(w, h, ...).
// A side too short to stretch (a pill's) keeps its full length. Panels of one style share one
// sprite: the same arguments return the same sprite while anyone holds it.
std::shared_ptr<const Sprite> RoundedPanelSprite(int w, int h, float radius, Color fill, float borderWidth = 0.0f,
                                                 Color border = {});

// `image` as a sprite sliced with these borders (texture pixels).
std::shared_ptr<Sprite> MakeSlicedSprite(Image image, float left, float bottom, float right, float top,
                                         std::string name = {});

// A 9-sliced soft shadow for a rounded panel: draw it behind the panel, grown by `blur` on each side
// (and moved down a little) so the panel seems to float.
std::shared_ptr<Sprite> MakeShadowSprite(float radius, float blur, Color color = Color{0, 0, 0, 0.45f});

// Radial gradient from `centre` to `edge` (at the corners), with `noise` (0..1) of grain.
Image MakeRadialGradient(int w, int h, Color centre, Color edge, float noise = 0.0f, uint32_t seed = 1);

// Vertical gradient from `top` to `bottom`.
Image MakeLinearGradient(int w, int h, Color top, Color bottom);

// A small opaque white sprite: UI images without a sprite and solid rectangles use it.
std::shared_ptr<Sprite> WhiteSprite();

}  // namespace engine
