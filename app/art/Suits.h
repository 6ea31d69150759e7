#pragma once

#include "app/art/Raster.h"

namespace art {

// Suits as the game numbers them; colour = suit % 2 (0 red, 1 black).
enum Suit { kHeart = 0, kClover = 1, kTile = 2, kPike = 3 };

// The suit pip outline in a unit box centred on the origin (height 1, y down), mapped by `xf`.
// Hearts, spades and clubs are one unit wide, diamonds narrower, as on printed cards.
void AddSuit(Path& path, int suit, const Affine& xf);

// Pip of height `size` centred at (cx, cy).
inline Path SuitPath(int suit, float cx, float cy, float size) {
    Path p;
    AddSuit(p, suit, Affine::Scale(size, size).Then(Affine::Translate(cx, cy)));
    return p;
}

// Pip rasterised alone in a box that keeps its centre on a pixel corner (so a stamp and its half
// turn sit on the same centre): place it with FillMask(img, mask, c, cx - w / 2, cy - h / 2).
Mask SuitStamp(int suit, float size);

}  // namespace art
