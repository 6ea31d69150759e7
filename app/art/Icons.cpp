// Bar icons and the accent star: plain geometric shapes on a 96-unit grid.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/art/CardArt.h"
#include "app/art/Raster.h"

namespace art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr engine::Color kWhite{1, 1, 1, 1};

void NewGame(Path& p) {
    // A card outline behind, a solid card in front with a plus cut out of it.
    const Affine tilt = Affine::Translate(-20, -28).Then(Affine::Rotate(-0.22f)).Then(Affine::Translate(36, 44));
    const Affine grid = p.Transform();
    p.SetTransform(tilt.Then(grid));
    p.RoundRect(0, 0, 40, 56, 7);
    p.Hole();
    p.RoundRect(6, 6, 28, 44, 3);
    // The front card hides the back one, with a little air between them.
    p.SetTransform(grid);
    p.Hole();
    p.RoundRect(33, 21, 50, 68, 11);
}

void NewGameFront(Path& p) {
    p.RoundRect(38, 26, 40, 58, 7);
    p.Hole();
    p.Rect(55, 40, 6, 30);
    p.Hole();
    p.Rect(43, 52, 30, 6);  // crosses the first bar: holes stay holes where they overlap
}

void Hint(Path& p) {
    // Bulb: a round glass narrowing into the neck, two bars for the base, a highlight cut out.
    p.MoveTo(36, 64);
    p.CubicTo(36, 56, 22, 50, 22, 36);
    p.CubicTo(22, 21, 34, 10, 48, 10);
    p.CubicTo(62, 10, 74, 21, 74, 36);
    p.CubicTo(74, 50, 60, 56, 60, 64);
    p.Close();
    p.Hole();
    p.ArcBand(48, 36, 14, 19, kPi * 1.08f, kPi * 1.42f);
    p.RoundRect(35, 68, 26, 7, 3);
    p.RoundRect(38, 78, 20, 7, 3);
    p.RoundRect(43, 86, 10, 4, 2);
}

void Undo(Path& p) {
    const float cx = 50, cy = 54, r0 = 20, r1 = 30, rm = 25;
    p.ArcBand(cx, cy, r0, r1, kPi, kPi * 2.3f);
    // Arrowhead at the left end, pointing down (back along the arc).
    p.Polygon({{cx - rm - 16, cy - 1}, {cx - rm + 16, cy - 1}, {cx - rm, cy + 19}});
}

void Settings(Path& p) {
    const float cx = 48, cy = 48;
    p.Circle(cx, cy, 28);
    for (int k = 0; k < 8; ++k) {
        const float a = k * kPi / 4;
        auto at = [&](float r, float da) { return Vec2{cx + r * std::cos(a + da), cy + r * std::sin(a + da)}; };
        p.Polygon({at(24, -0.26f), at(39, -0.17f), at(39, 0.17f), at(24, 0.26f)});
    }
    p.Hole();
    p.Circle(cx, cy, 12);
}

void Back(Path& p) {
    p.Polygon({{14, 48}, {44, 20}, {44, 76}});
    p.RoundRect(38, 41, 44, 14, 4);
}

void Home(Path& p) {
    p.Polygon({{48, 12}, {88, 48}, {80, 54}, {48, 26}, {16, 54}, {8, 48}});
    p.Polygon({{24, 46}, {48, 25}, {72, 46}, {72, 84}, {24, 84}});
    p.Hole();
    p.RoundRect(40, 58, 16, 26, 2);
}

void Shuffle(Path& p) {
    // Two arrows crossing on their way right, as the cards of the stock change places.
    auto arrow = [&p](float x0, float y0, float x1, float y1) {
        const float len = std::hypot(x1 - x0, y1 - y0);
        const float dx = (x1 - x0) / len, dy = (y1 - y0) / len, nx = -dy, ny = dx;
        const float w = 5.5f, head = 15.0f, back = 17.0f;
        const float bx = x1 - dx * back, by = y1 - dy * back;
        p.Polygon({{x0 + nx * w, y0 + ny * w}, {bx + nx * w, by + ny * w}, {bx - nx * w, by - ny * w}, {x0 - nx * w, y0 - ny * w}});
        p.Polygon({{x1 + dx * 4, y1 + dy * 4}, {bx + nx * head, by + ny * head}, {bx - nx * head, by - ny * head}});
    };
    arrow(12, 72, 80, 26);
    arrow(12, 24, 80, 70);
}

}  // namespace

engine::Image IconImage(Icon icon, int size) {
    size = std::max(1, size);
    engine::Image img(size, size);
    const float s = size / 96.0f;
    Path p(Affine::Scale(s, s));
    switch (icon) {
        case Icon::NewGame: {
            Path front(Affine::Scale(s, s));
            NewGame(p);
            NewGameFront(front);
            Fill(img, p, kWhite);
            Fill(img, front, kWhite);
            return img;
        }
        case Icon::Hint: Hint(p); break;
        case Icon::Undo: Undo(p); break;
        case Icon::Settings: Settings(p); break;
        case Icon::Back: Back(p); break;
        case Icon::Home: Home(p); break;
        case Icon::Shuffle: Shuffle(p); break;
    }
    Fill(img, p, kWhite);
    return img;
}

namespace {

// The five-pointed star of the accent, points `outer` and notches `inner` from the centre of a
// `size` square (96-unit grid). Every edge lies as far from the centre, so scaling both radii
// alike moves each edge in by the same distance.
void StarContour(Path& p, int size, float outer, float inner) {
    const float s = size / 96.0f;
    const float cx = 48 * s, cy = 50 * s;
    Vec2 pts[10];
    for (int k = 0; k < 10; ++k) {
        const float a = -kPi / 2 + k * kPi / 5;
        const float r = ((k % 2 == 0) ? outer : inner) * s;
        pts[k] = {cx + r * std::cos(a), cy + r * std::sin(a)};
    }
    p.Polygon(pts, 10);
}

constexpr float kStarOuter = 46, kStarInner = 20;

}  // namespace

engine::Image Star(int size) {
    size = std::max(1, size);
    engine::Image img(size, size);
    const float s = size / 96.0f;
    const float cx = 48 * s, cy = 50 * s;
    // Darker rim, then the gold body lit from the top left.
    Path rim;
    StarContour(rim, size, kStarOuter, kStarInner);
    Fill(img, rim, Hex(0xC9962E));
    Path body;
    StarContour(body, size, 40, 17.4f);
    const Mask bodyMask = Rasterize(body, size, size);
    const RadialGradient light{{cx - 8 * s, cy - 12 * s}, 44 * s, Hex(0xF8DA86), Hex(0xF2C14E)};
    FillMaskPaint(img, bodyMask, [&](float x, float y) { return light.At(x, y); });
    return img;
}

engine::Image StarOutline(int size, float width) {
    size = std::max(1, size);
    engine::Image img(size, size);
    // The distance of the star's edges from its centre, on the 96-unit grid.
    const float edge = std::hypot(kStarOuter - kStarInner * std::cos(kPi / 5), kStarInner * std::sin(kPi / 5));
    const float apothem = kStarOuter * kStarInner * std::sin(kPi / 5) / edge;
    const float k = std::max(0.0f, 1.0f - width / apothem);
    Path p;
    StarContour(p, size, kStarOuter, kStarInner);
    p.Hole();
    StarContour(p, size, kStarOuter * k, kStarInner * k);
    Fill(img, p, Hex(0xC9962E));
    return img;
}

}  // namespace art
