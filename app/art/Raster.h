#pragma once

// A small anti-aliased raster toolkit for the generated art. Shapes are flattened into polygons
// and rasterised with exact area coverage (signed-area accumulation), so edges are smooth without
// supersampling. Everything draws into engine::Image (straight alpha) with source-over blending.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Image.h"

namespace art {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

// x' = a*x + c*y + e, y' = b*x + d*y + f.
struct Affine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, e = 0.0f, f = 0.0f;

    Vec2 operator()(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Rotate(float radians);
    // Half a turn about (cx, cy): the map that draws the mirrored half of a card.
    static Affine Rotate180(float cx, float cy) { return {-1, 0, 0, -1, 2 * cx, 2 * cy}; }
    // This map, then `next`.
    Affine Then(const Affine& next) const;
    float ScaleFactor() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

// Closed contours of flattened points in device pixels. Solid contours add coverage, holes remove
// it; orientation is normalised on Close, so overlapping solids form a union whatever the order
// their points were given in.
class Path {
public:
    struct Contour {
        std::vector<Vec2> points;
        bool hole = false;
    };

    Path() = default;
    explicit Path(const Affine& xf) : xf_(xf) {}

    // Later points are mapped through `xf` (points already added keep theirs).
    void SetTransform(const Affine& xf) { xf_ = xf; }
    const Affine& Transform() const { return xf_; }

    void MoveTo(float x, float y);
    void LineTo(float x, float y);
    void QuadTo(float cx, float cy, float x, float y);
    void CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    void Close();
    // The next contour cuts a hole.
    void Hole() { nextHole_ = true; }

    void Rect(float x, float y, float w, float h);
    void RoundRect(float x, float y, float w, float h, float r);
    void Ellipse(float cx, float cy, float rx, float ry);
    void Circle(float cx, float cy, float r) { Ellipse(cx, cy, r, r); }
    void Polygon(std::initializer_list<Vec2> pts);
    void Polygon(const Vec2* pts, int count);
    // The band between radii r0 < r1 from angle a0 to a1 (radians, clockwise on screen).
    void ArcBand(float cx, float cy, float r0, float r1, float a0, float a1);
    // A straight bar of the given width from p to q.
    void Bar(Vec2 p, Vec2 q, float width);

    const std::vector<Contour>& Contours() const { return contours_; }
    bool Empty() const { return contours_.empty(); }

private:
    void Add(Vec2 devicePoint);
    void ArcPoints(float cx, float cy, float r, float a0, float a1);

    Affine xf_;
    std::vector<Contour> contours_;
    Vec2 current_;  // last point in user space
    bool open_ = false;
    bool nextHole_ = false;
};

// Coverage 0..255 over the pixel box (x, y, w, h) of some image.
struct Mask {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<uint8_t> a;

    bool Empty() const { return w <= 0 || h <= 0; }
    uint8_t At(int i, int j) const { return a[static_cast<size_t>(j) * w + i]; }
};

// Rasterises `path` clipped to [0, clipW) x [0, clipH).
Mask Rasterize(const Path& path, int clipW, int clipH);
// The same mask turned half a turn inside its own box.
Mask Rotated180(const Mask& m);
// Area-resampled copy at a smaller size (used to narrow wide indices like "10").
Mask Resampled(const Mask& m, int newW, int newH);

// Colours.
constexpr engine::Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}
engine::Color Mix(const engine::Color& p, const engine::Color& q, float t);

// Source-over of a straight-alpha colour (channels 0..1) with extra coverage `cover` (0..1).
inline void BlendOver(uint8_t* d, const engine::Color& c, float cover) {
    const float sa = c.a * cover;
    if (sa <= 0.0f) return;
    if (d[3] == 255) {
        d[0] = static_cast<uint8_t>(d[0] + (c.r * 255.0f - d[0]) * sa + 0.5f);
        d[1] = static_cast<uint8_t>(d[1] + (c.g * 255.0f - d[1]) * sa + 0.5f);
        d[2] = static_cast<uint8_t>(d[2] + (c.b * 255.0f - d[2]) * sa + 0.5f);
        return;
    }
    const float da = d[3] * (1.0f / 255.0f);
    const float oa = sa + da * (1.0f - sa);
    const float ks = sa / oa * 255.0f;
    const float kd = da * (1.0f - sa) / oa;
    d[0] = static_cast<uint8_t>(c.r * ks + d[0] * kd + 0.5f);
    d[1] = static_cast<uint8_t>(c.g * ks + d[1] * kd + 0.5f);
    d[2] = static_cast<uint8_t>(c.b * ks + d[2] * kd + 0.5f);
    d[3] = static_cast<uint8_t>(oa * 255.0f + 0.5f);
}

// Draws the mask with its box moved by (dx, dy) in one colour.
void FillMask(engine::Image& img, const Mask& m, const engine::Color& c, int dx = 0, int dy = 0);
// Draws the mask with a colour per pixel: paint(x, y) -> engine::Color, x and y in image pixels.
template <class Paint>
void FillMaskPaint(engine::Image& img, const Mask& m, Paint&& paint) {
    for (int j = 0; j < m.h; ++j) {
        const int y = m.y + j;
        if (y < 0 || y >= img.height) continue;
        const uint8_t* src = &m.a[static_cast<size_t>(j) * m.w];
        for (int i = 0; i < m.w; ++i) {
            const int x = m.x + i;
            if (src[i] == 0 || x < 0 || x >= img.width) continue;
            BlendOver(img.At(x, y), paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f),
                      src[i] * (1.0f / 255.0f));
        }
    }
}
void Fill(engine::Image& img, const Path& path, const engine::Color& c);
// Source-over of a whole image with its top-left at (dx, dy).
void Blit(engine::Image& dst, const engine::Image& src, int dx, int dy);
// Half-size copy by 2x2 box filter (premultiplied, so edges do not darken).
engine::Image Downscale2x(const engine::Image& src);

struct LinearGradient {
    Vec2 p0, p1;
    engine::Color c0, c1;
    engine::Color At(float x, float y) const;
};

struct RadialGradient {
    Vec2 centre;
    float radius = 1.0f;
    engine::Color inner, outer;
    engine::Color At(float x, float y) const;
};

// Deterministic white noise in [-1, 1] per integer pixel.
float HashNoise(int x, int y, uint32_t seed);
// Smooth value noise in [-1, 1], one lattice step per unit.
float ValueNoise(float x, float y, uint32_t seed);

inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace art
