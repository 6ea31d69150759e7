/*
 * Builds card suit outlines as paths and turns one into a coverage mask. Each shape is written in
 * a unit box centred on the origin, and AddSuit sets the path's transform so those points land
 * where the caller wants them. Clover and pike consist of overlapping solid contours, which relies
 * on Path treating overlaps as a union. SuitStamp rasterises one suit and copies the result into a
 * fixed square.
 */
#include "app/art/Suits.h"

#include <cmath>

namespace art {

namespace {

void Heart(Path& p) {
    p.MoveTo(0.0f, 0.5f);
    p.CubicTo(-0.16f, 0.33f, -0.5f, 0.08f, -0.5f, -0.19f);
    p.CubicTo(-0.5f, -0.38f, -0.37f, -0.5f, -0.245f, -0.5f);
    p.CubicTo(-0.11f, -0.5f, -0.025f, -0.41f, 0.0f, -0.29f);
    p.CubicTo(0.025f, -0.41f, 0.11f, -0.5f, 0.245f, -0.5f);
    p.CubicTo(0.37f, -0.5f, 0.5f, -0.38f, 0.5f, -0.19f);
    p.CubicTo(0.5f, 0.08f, 0.16f, 0.33f, 0.0f, 0.5f);
    p.Close();
}

void Diamond(Path& p) {
    // Sides bow inwards a little, like a printed lozenge.
    p.MoveTo(0.0f, -0.5f);
    p.QuadTo(0.17f, -0.21f, 0.39f, 0.0f);
    p.QuadTo(0.17f, 0.21f, 0.0f, 0.5f);
    p.QuadTo(-0.17f, 0.21f, -0.39f, 0.0f);
    p.QuadTo(-0.17f, -0.21f, 0.0f, -0.5f);
    p.Close();
}

// Flared foot shared by clubs and spades.
void Stem(Path& p, float top) {
    p.MoveTo(-0.035f, top);
    p.LineTo(0.035f, top);
    p.CubicTo(0.04f, 0.3f, 0.1f, 0.43f, 0.2f, 0.5f);
    p.LineTo(-0.2f, 0.5f);
    p.CubicTo(-0.1f, 0.43f, -0.04f, 0.3f, -0.035f, top);
    p.Close();
}

void Spade(Path& p) {
    p.MoveTo(0.0f, -0.5f);
    p.CubicTo(0.12f, -0.33f, 0.5f, -0.13f, 0.5f, 0.1f);
    p.CubicTo(0.5f, 0.27f, 0.38f, 0.37f, 0.255f, 0.37f);
    p.CubicTo(0.13f, 0.37f, 0.05f, 0.3f, 0.0f, 0.21f);
    p.CubicTo(-0.05f, 0.3f, -0.13f, 0.37f, -0.255f, 0.37f);
    p.CubicTo(-0.38f, 0.37f, -0.5f, 0.27f, -0.5f, 0.1f);
    p.CubicTo(-0.5f, -0.13f, -0.12f, -0.33f, 0.0f, -0.5f);
    p.Close();
    // The stem starts at 0.15, above the notch at 0.21, so the two overlap without a gap.
    Stem(p, 0.15f);
}

void Club(Path& p) {
    // The lobes reach the box's top and sides but not each other: the lower centres are 0.53 apart
    // against a diameter of 0.47, so the polygon has to join them.
    const float r = 0.235f;
    p.Circle(0.0f, -0.5f + r, r);
    p.Circle(-0.5f + r, 0.155f, r);
    p.Circle(0.5f - r, 0.155f, r);
    // Fills the pinch between the three lobes.
    p.Polygon({{0.0f, -0.2f}, {0.16f, 0.08f}, {0.0f, 0.24f}, {-0.16f, 0.08f}});
    Stem(p, 0.1f);
}

}  // namespace

void AddSuit(Path& path, int suit, const Affine& xf) {
    const Affine saved = path.Transform();
    // Points go through xf first, then the transform the path already had, which is put back at
    // the end for later contours.
    path.SetTransform(xf.Then(saved));
    switch (suit) {
        case kHeart: Heart(path); break;
        case kClover: Club(path); break;
        case kTile: Diamond(path); break;
        default: Spade(path); break;
    }
    path.SetTransform(saved);
}

// Size 17 gives ceil(8.5) = 9 and a box of 20, leaving at least one spare pixel on each side.
Mask SuitStamp(int suit, float size) {
    // An even box centred on its middle pixel corner.
    const int box = 2 * static_cast<int>(std::ceil(size * 0.5f)) + 2;
    Path p;
    AddSuit(p, suit, Affine::Scale(size, size).Then(Affine::Translate(box * 0.5f, box * 0.5f)));
    Mask m = Rasterize(p, box, box);
    // Re-box to the full square so the stamp's centre is known.
    Mask full;
    full.w = full.h = box;
    full.a.assign(static_cast<size_t>(box) * box, 0);
    for (int j = 0; j < m.h; ++j)
        for (int i = 0; i < m.w; ++i) full.a[static_cast<size_t>(j + m.y) * box + i + m.x] = m.At(i, j);
    return full;
}

}  // namespace art
