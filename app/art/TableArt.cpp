// Card backs, table backgrounds and the empty-pile markers.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/art/CardArt.h"
#include "app/art/Raster.h"
#include "app/art/Glyphs.h"
#include "app/art/Suits.h"

namespace art {

namespace {

constexpr engine::Color kFace = Hex(0xFBFAF6);
constexpr engine::Color kBorder = Hex(0xBDBDB5);
constexpr float kPi = std::numbers::pi_v<float>;

enum class Pattern { Lattice, Diamonds, Rings, Stripes };

struct BackStyle {
    const char* name;
    Pattern pattern;
    engine::Color base;  // the panel's hue
    engine::Color line;  // the pattern, a light tint of the same hue
};

const std::array<BackStyle, 4> kBacks = {{
    {"Lattice", Pattern::Lattice, Hex(0x1F4E96), Hex(0x9DB9E6)},
    {"Diamonds", Pattern::Diamonds, Hex(0x9E1B32), Hex(0xE7A1AD)},
    {"Rings", Pattern::Rings, Hex(0x1D6B47), Hex(0x9FD3B5)},
    {"Stripes", Pattern::Stripes, Hex(0x4A2C82), Hex(0xB9A4E0)},
}};

struct BackgroundStyle {
    const char* name;
    engine::Color inner, outer;
};

const std::array<BackgroundStyle, 4> kBackgrounds = {{
    {"Felt", Hex(0x1E7B3C), Hex(0x0B4F25)},
    {"Deep blue", Hex(0x123C69), Hex(0x0A1F3A)},
    {"Wine", Hex(0x6B1E2E), Hex(0x3A0F18)},
    {"Slate", Hex(0x3B4252), Hex(0x1F232B)},
}};

template <class T, size_t N>
const T& Entry(const std::array<T, N>& list, int index) {
    return list[(index >= 0 && index < static_cast<int>(N)) ? index : 0];
}

// Coverage of a line of half-width hw (pixels) at distance d (pixels).
inline float LineCover(float d, float hw) { return Clamp01(hw + 0.5f - d); }

// Distance from t to the nearest integer, times the period: distance to a repeating line.
inline float ToNearest(float t, float period) { return std::fabs(t - std::round(t)) * period; }

// The pattern's ink (0..1) at reference-unit point (u, v) from the card centre; px = one pixel in
// reference units, so line widths stay anti-aliased at every scale.
float PatternInk(Pattern pattern, float u, float v, float px) {
    const float invPx = 1.0f / px;
    switch (pattern) {
        case Pattern::Lattice: {
            const float p = 12.0f;
            const float a = (u + v) * 0.70710678f, b = (u - v) * 0.70710678f;
            const float d = std::min(ToNearest(a / p, p), ToNearest(b / p, p));
            float ink = LineCover(d * invPx, 1.0f * invPx);
            // A dot in each cell.
            const float ca = (std::floor(a / p) + 0.5f) * p, cb = (std::floor(b / p) + 0.5f) * p;
            const float r = std::hypot(a - ca, b - cb);
            ink = std::max(ink, Clamp01((1.8f - r) * invPx + 0.5f));
            return ink;
        }
        case Pattern::Diamonds: {
            const float p = 11.0f;
            const float a = (u * 0.8f + v * 0.6f) / p, b = (u * 0.8f - v * 0.6f) / p;
            const bool odd = ((static_cast<int>(std::floor(a)) + static_cast<int>(std::floor(b))) & 1) != 0;
            const float d = std::min(ToNearest(a, p), ToNearest(b, p));
            // Alternate cells half-tinted, cell edges in full tint.
            const float fill = odd ? 0.28f : 0.0f;
            const float edge = LineCover(d * invPx, 0.7f * invPx);
            return std::max(fill * Clamp01(d * invPx - 0.2f), edge);
        }
        case Pattern::Rings: {
            // Rings on a staggered grid, each with a dot in the middle.
            const float p = 14.0f, R = 0.36f * p;
            const float row = std::floor(v / p);
            float ink = 0.0f;
            for (float dr : {-1.0f, 0.0f, 1.0f}) {
                const float r = row + dr;
                const float sh = (static_cast<int>(r) & 1) ? 0.5f * p : 0.0f;
                const float cy = (r + 0.5f) * p;
                const float cx = (std::round((u - sh) / p - 0.5f) + 0.5f) * p + sh;
                const float d = std::hypot(u - cx, v - cy);
                ink = std::max(ink, LineCover(std::fabs(d - R) * invPx, 0.8f * invPx));
                ink = std::max(ink, Clamp01((1.3f - d) * invPx + 0.5f));
            }
            return ink;
        }
        case Pattern::Stripes: {
            const float p = 9.0f;
            const float t = (u * 0.70710678f + v * 0.70710678f) / p;
            const float f = t - std::floor(t);  // 0..1 across one stripe pair
            const float dEdge = std::min({f, std::fabs(f - 0.5f), 1.0f - f}) * p;
            const float band = f < 0.5f ? 0.35f : 0.0f;
            const float hair = LineCover(ToNearest(t + 0.25f, p) * invPx, 0.45f * invPx) * 0.8f;
            return std::max(band * Clamp01(dEdge * invPx + 0.5f), hair);
        }
    }
    return 0.0f;
}

// A card-shaped base: light face with the 1 px border.
engine::Image CardBlank(int w, int h, float s) {
    engine::Image img(w, h);
    const float r = 0.08f * w;
    Path outer;
    outer.RoundRect(0, 0, static_cast<float>(w), static_cast<float>(h), r);
    Fill(img, outer, kBorder);
    const float bw = std::max(1.0f, std::round(s));
    Path inner;
    inner.RoundRect(bw, bw, w - 2 * bw, h - 2 * bw, r - bw);
    Fill(img, inner, kFace);
    return img;
}

// The 2 px rounded outline of an empty pile (card-sized image).
void PileRing(engine::Image& img, float s) {
    const float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    const float r = 0.08f * w, t = 2.0f * s, o = 1.0f * s;
    Path ring;
    ring.RoundRect(o, o, w - 2 * o, h - 2 * o, r - o);
    ring.Hole();
    ring.RoundRect(o + t, o + t, w - 2 * (o + t), h - 2 * (o + t), r - o - t);
    Fill(img, ring, engine::Color{1, 1, 1, 0.35f});
}

}  // namespace

int BackCount() { return static_cast<int>(kBacks.size()); }
int BackgroundCount() { return static_cast<int>(kBackgrounds.size()); }
const char* BackName(int back) { return Entry(kBacks, back).name; }
const char* BackgroundName(int index) { return Entry(kBackgrounds, index).name; }

engine::Image CardBack(int back, float scale) {
    const BackStyle& style = Entry(kBacks, back);
    const int w = CardPixelsW(scale), h = CardPixelsH(scale);
    const float s = static_cast<float>(w) / kCardWidth;
    engine::Image img = CardBlank(w, h, s);

    const float inset = std::round(0.06f * w);
    const float r = std::max(2.0f, 0.08f * w - inset * 0.6f);
    Path panel;
    panel.RoundRect(inset, inset, w - 2 * inset, h - 2 * inset, r);
    const Mask m = Rasterize(panel, w, h);
    const float cx = w * 0.5f, cy = h * 0.5f, px = 1.0f / s;
    FillMaskPaint(img, m, [&](float x, float y) {
        const float u = (x - cx) * px, v = (y - cy) * px;
        // A soft light in the middle keeps a flat hue from looking dead.
        const float glow = 0.10f * Clamp01(1.0f - std::hypot(u / 70.0f, v / 95.0f));
        const engine::Color base = Mix(style.base, style.line, glow);
        return Mix(base, style.line, PatternInk(style.pattern, u, v, px) * 0.55f);
    });
    // A fine light rule just inside the panel edge.
    const float in = inset + 3.0f * s;
    Path rule;
    rule.RoundRect(in, in, w - 2 * in, h - 2 * in, std::max(1.0f, r - 3 * s));
    rule.Hole();
    rule.RoundRect(in + s, in + s, w - 2 * in - 2 * s, h - 2 * in - 2 * s, std::max(1.0f, r - 4 * s));
    Fill(img, rule, style.line.WithAlpha(0.8f));

    // Centre medallion: an oval of the plain hue with a double rim and a four-point star.
    const float rx = 25 * s, ry = 33 * s;
    Path oval;
    oval.Ellipse(cx, cy, rx + 1.5f * s, ry + 1.5f * s);
    Fill(img, oval, style.base);
    Path rims;
    rims.Ellipse(cx, cy, rx, ry);
    rims.Hole();
    rims.Ellipse(cx, cy, rx - 1.6f * s, ry - 1.6f * s);
    rims.Ellipse(cx, cy, rx - 4 * s, ry - 4 * s);
    rims.Hole();
    rims.Ellipse(cx, cy, rx - 4.8f * s, ry - 4.8f * s);
    Fill(img, rims, style.line);
    const float a = 14 * s, b = 20 * s, k = 3.2f * s;
    Path star;
    star.Polygon({{cx, cy - b}, {cx + k, cy - k}, {cx + a, cy}, {cx + k, cy + k},
                  {cx, cy + b}, {cx - k, cy + k}, {cx - a, cy}, {cx - k, cy - k}});
    Fill(img, star, style.line);
    return img;
}

engine::Image Background(int index, int width, int height) {
    const BackgroundStyle& style = Entry(kBackgrounds, index);
    width = std::max(1, width);
    height = std::max(1, height);
    engine::Image img(width, height);
    const float cx = width * 0.5f, cy = height * 0.42f;
    const float radius = 0.62f * std::hypot(static_cast<float>(width), static_cast<float>(height));
    // The gradient by squared distance, so the pixel loop has no square root.
    constexpr int kSteps = 2048;
    std::array<std::array<float, 3>, kSteps + 1> ramp;
    for (int k = 0; k <= kSteps; ++k) {
        float t = std::sqrt(static_cast<float>(k) / kSteps);
        t = t * t * (3.0f - 2.0f * t);
        const engine::Color c = Mix(style.inner, style.outer, t);
        ramp[k] = {c.r * 255.0f + 0.5f, c.g * 255.0f + 0.5f, c.b * 255.0f + 0.5f};
    }
    // Faint grain from a tile of noise: reads as cloth and hides banding in the long gradient.
    constexpr int kTile = 64;
    std::array<float, kTile * kTile> grain;
    for (int k = 0; k < kTile * kTile; ++k) grain[k] = HashNoise(k % kTile, k / kTile, 7u) * 2.2f;
    const float inv2 = kSteps / (radius * radius);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = img.At(0, y);
        const float dy = y + 0.5f - cy;
        const float* g = &grain[(y % kTile) * kTile];
        for (int x = 0; x < width; ++x) {
            const float dx = x + 0.5f - cx;
            const int k = std::min(kSteps, static_cast<int>((dx * dx + dy * dy) * inv2));
            const float n = g[x % kTile];
            for (int c = 0; c < 3; ++c)
                row[x * 4 + c] = static_cast<uint8_t>(std::clamp(ramp[k][c] + n, 0.0f, 255.0f));
            row[x * 4 + 3] = 255;
        }
    }
    return img;
}

engine::Image PileOutline(float scale) {
    engine::Image img(CardPixelsW(scale), CardPixelsH(scale));
    PileRing(img, static_cast<float>(img.width) / kCardWidth);
    return img;
}

engine::Image StockPlaceholder(float scale) {
    engine::Image img = PileOutline(scale);
    const float s = static_cast<float>(img.width) / kCardWidth;
    const float cx = img.width * 0.5f, cy = img.height * 0.5f;
    const float r0 = 21 * s, r1 = 29 * s, rm = (r0 + r1) * 0.5f;
    // Recycle mark: three quarters of a ring with an arrowhead at its end.
    const float a0 = -0.5f * kPi + 0.35f, a1 = 1.0f * kPi + 0.1f;
    Path mark;
    mark.ArcBand(cx, cy, r0, r1, a0, a1);
    const Vec2 end{cx + rm * std::cos(a1), cy + rm * std::sin(a1)};
    const Vec2 tangent{-std::sin(a1), std::cos(a1)};  // direction of travel at the end
    const Vec2 normal{std::cos(a1), std::sin(a1)};
    const float head = 13 * s, back = 2 * s;
    mark.Polygon({{end.x + tangent.x * head * 1.1f, end.y + tangent.y * head * 1.1f},
                  {end.x + normal.x * head - tangent.x * back, end.y + normal.y * head - tangent.y * back},
                  {end.x - normal.x * head - tangent.x * back, end.y - normal.y * head - tangent.y * back}});
    Fill(img, mark, engine::Color{1, 1, 1, 0.45f});
    return img;
}

engine::Image FoundationMarker(float scale) {
    // Any ace may start any foundation, so the mark names no suit: a faint "A" for where aces go.
    engine::Image img = PileOutline(scale);
    const float s = static_cast<float>(img.width) / kCardWidth;
    const Mask letter = TextMask("A", std::max(1, static_cast<int>(std::lround(64 * s))));
    FillMask(img, letter, engine::Color{1, 1, 1, 0.25f}, (img.width - letter.w) / 2, (img.height - letter.h) / 2);
    return img;
}

}  // namespace art
