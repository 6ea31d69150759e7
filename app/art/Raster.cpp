/*
 * Turns vector paths into antialiased 8-bit masks and blends them into images. Path transforms its
 * points and flattens curves as they are added, and Close fixes the winding so that holes cancel
 * solids. Rasterize then adds the signed height of each edge to a float grid, and a running sum
 * along each row becomes coverage. FillMask puts a mask on an image in one colour. The rest works
 * on finished pixels or supplies colours: resampling, blitting, halving, gradients and repeatable
 * noise.
 */
#include "app/art/Raster.h"

#include <algorithm>
#include <numbers>

namespace art {

namespace {

// Flattening tolerance in device pixels: well below what coverage can show.
constexpr float kTolerance = 0.08f;

// Shoelace formula, positive for corners in the order Rect lists them, which is clockwise on
// screen because y grows downward. An empty list gives 0.
float SignedArea(const std::vector<Vec2>& p) {
    double s = 0.0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % n];
        s += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(s * 0.5);
}

// Adds one line (local coordinates, already clipped to the box) to the coverage accumulator.
void Accumulate(float* acc, int stride, int h, Vec2 p0, Vec2 p1) {
    // Each row stores changes of coverage, which Rasterize sums from left to right. A full-height
    // downward edge at x = 2.25 adds 0.75 to column 2 and 0.25 to column 3, so the sum is 0.75
    // there and 1 from then on. A horizontal line spans no height and adds nothing.
    if (p0.y == p1.y) return;
    float dir = 1.0f;
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        dir = -1.0f;
    }
    const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    float x = p0.x;
    const int yStart = std::max(0, static_cast<int>(p0.y));
    const int yEnd = std::min(h, static_cast<int>(std::ceil(p1.y)));
    for (int y = yStart; y < yEnd; ++y) {
        float* row = acc + static_cast<size_t>(y) * stride;
        const float dy = std::min(static_cast<float>(y + 1), p1.y) - std::max(static_cast<float>(y), p0.y);
        const float xNext = x + dxdy * dy;
        const float d = dy * dir;
        const float xa = std::min(x, xNext);
        const float xb = std::max(x, xNext);
        const float xaFloor = std::floor(xa);
        const int x0i = static_cast<int>(xaFloor);
        const float xbCeil = std::ceil(xb);
        const int x1i = static_cast<int>(xbCeil);
        if (x1i <= x0i + 1) {
            const float xmf = 0.5f * (x + xNext) - xaFloor;
            row[x0i] += d - d * xmf;
            row[x0i + 1] += d * xmf;
        } else {
            // The line crosses several columns; a0 and am are the triangles it cuts in the first
            // and last one. From x = 0.5 to 1.5 over a full row the entries are 0.125, 0.75 and
            // 0.125. They must add up to d, or the error would run on to the end of the row.
            const float s = 1.0f / (xb - xa);
            const float x0f = xa - xaFloor;
            const float a0 = 0.5f * s * (1.0f - x0f) * (1.0f - x0f);
            const float x1f = xb - xbCeil + 1.0f;
            const float am = 0.5f * s * x1f * x1f;
            row[x0i] += d * a0;
            if (x1i == x0i + 2) {
                row[x0i + 1] += d * (1.0f - a0 - am);
            } else {
                const float a1 = s * (1.5f - x0f);
                row[x0i + 1] += d * (a1 - a0);
                for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += d * s;
                const float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
                row[x1i - 1] += d * (1.0f - a2 - am);
            }
            row[x1i] += d * am;
        }
        x = xNext;
    }
}

// Clips a line to 0 <= y <= h, splits it where it leaves 0 <= x <= w, and accumulates the parts
// with x clamped: coverage left of the box is all-or-nothing, so a clamped part is exact.
void ClipAndAccumulate(float* acc, int stride, int w, int h, Vec2 a, Vec2 b) {
    const float H = static_cast<float>(h), W = static_cast<float>(w);
    if (a.y == b.y) return;
    // Above or below the box a line touches no row and can be dropped, unlike one to the left,
    // which still counts for the pixels to its right.
    if ((a.y <= 0 && b.y <= 0) || (a.y >= H && b.y >= H)) return;
    auto lerp = [](Vec2 p, Vec2 q, float t) { return Vec2{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t}; };
    // Clip in y.
    {
        Vec2 p = a, q = b;
        const float dy = b.y - a.y;
        float t0 = 0.0f, t1 = 1.0f;
        if (dy > 0) {
            t0 = std::max(t0, (0 - a.y) / dy);
            t1 = std::min(t1, (H - a.y) / dy);
        } else {
            t0 = std::max(t0, (H - a.y) / dy);
            t1 = std::min(t1, (0 - a.y) / dy);
        }
        if (t0 >= t1) return;
        a = lerp(p, q, t0);
        b = lerp(p, q, t1);
        a.y = std::clamp(a.y, 0.0f, H);
        b.y = std::clamp(b.y, 0.0f, H);
    }
    // Split points along the line, at most four. With W = 10, a line from x = -5 to 15 gives 0,
    // 0.25, 0.75 and 1: the outer parts become upright lines on the box sides with their height
    // kept, and the middle one is unchanged.
    float ts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    int n = 1;
    const float dx = b.x - a.x;
    if (dx != 0.0f) {
        for (float edge : {0.0f, W}) {
            const float t = (edge - a.x) / dx;
            if (t > 0.0f && t < 1.0f) ts[n++] = t;
        }
    }
    ts[n++] = 1.0f;
    // A line running left meets W before 0, so its two crossings were found in reverse.
    if (n == 4 && ts[1] > ts[2]) std::swap(ts[1], ts[2]);
    for (int i = 0; i + 1 < n; ++i) {
        Vec2 p = lerp(a, b, ts[i]);
        Vec2 q = lerp(a, b, ts[i + 1]);
        if (i == 0) p = a;
        if (i + 2 == n) q = b;
        p.x = std::clamp(p.x, 0.0f, W);
        q.x = std::clamp(q.x, 0.0f, W);
        Accumulate(acc, stride, h, p, q);
    }
}

}  // namespace

Affine Affine::Rotate(float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0, 0};
}

// This transform is applied first and n second. A move by 2 followed by a scale of 3 moves by 6;
// the other way round it moves by 2.
Affine Affine::Then(const Affine& n) const {
    return {n.a * a + n.c * b,     n.b * a + n.d * b,     n.a * c + n.c * d,
            n.b * c + n.d * d,     n.a * e + n.c * f + n.e, n.b * e + n.d * f + n.f};
}

void Path::Add(Vec2 p) { contours_.back().points.push_back(p); }

void Path::MoveTo(float x, float y) {
    if (open_) Close();
    contours_.push_back({});
    // The hole mark holds for one contour and is used up here.
    contours_.back().hole = nextHole_;
    nextHole_ = false;
    open_ = true;
    current_ = {x, y};
    Add(xf_(current_));
}

void Path::LineTo(float x, float y) {
    // After Close, drawing goes on in a new contour from the last point. current_ stays
    // untransformed so that it can be passed to MoveTo again.
    if (!open_) MoveTo(current_.x, current_.y);
    current_ = {x, y};
    Add(xf_(current_));
}

void Path::QuadTo(float cx, float cy, float x, float y) {
    if (!open_) MoveTo(current_.x, current_.y);
    const Vec2 p0 = xf_(current_), p1 = xf_({cx, cy}), p2 = xf_({x, y});
    const float ddx = p0.x - 2 * p1.x + p2.x, ddy = p0.y - 2 * p1.y + p2.y;
    const float dd = std::sqrt(ddx * ddx + ddy * ddy);
    // Cut into n pieces, the curve strays from its chords by at most dd / (4 * n * n). This is the
    // smallest n within tolerance, up to the cap: dd = 10 gives 6. Measuring transformed points
    // makes it hold in device pixels at any scale.
    const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.25f * dd / kTolerance))), 1, 256);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / n, u = 1 - t;
        Add({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
    }
    current_ = {x, y};
}

void Path::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    if (!open_) MoveTo(current_.x, current_.y);
    const Vec2 p0 = xf_(current_), p1 = xf_({c1x, c1y}), p2 = xf_({c2x, c2y}), p3 = xf_({x, y});
    auto len = [](float ax, float ay) { return std::sqrt(ax * ax + ay * ay); };
    const float m = std::max(len(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                             len(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
    // The same kind of bound for a cubic, from the larger of its two second differences: m = 10
    // gives 10 pieces.
    const int n = std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75f * m / kTolerance))), 1, 256);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / n, u = 1 - t;
        const float b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
        Add({b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y});
    }
    current_ = {x, y};
}

void Path::Close() {
    if (!open_) return;
    open_ = false;
    Contour& c = contours_.back();
    if (c.points.size() < 3) {
        contours_.pop_back();
        return;
    }
    const float area = SignedArea(c.points);
    // Solids end with positive area and holes with negative, whatever order the caller used and
    // even under a mirroring transform, because the area is taken from transformed points.
    // Rasterize relies on this sign.
    if ((area < 0) != c.hole) std::reverse(c.points.begin(), c.points.end());
}

void Path::Rect(float x, float y, float w, float h) { Polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}); }

void Path::ArcPoints(float cx, float cy, float r, float a0, float a1) {
    const float scale = xf_.ScaleFactor() * r;
    // Largest angle whose chord stays within tolerance of the arc: a radius of 10 pixels gives
    // about 0.253, so 25 pieces for a full circle. For tiny radii the argument of acos could fall
    // below -1, hence the fixed step.
    const float step = scale > kTolerance ? 2.0f * std::acos(1.0f - kTolerance / scale) : 1.0f;
    const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(a1 - a0) / step)), 1, 1024);
    for (int i = 0; i <= n; ++i) {
        const float t = a0 + (a1 - a0) * static_cast<float>(i) / n;
        current_ = {cx + r * std::cos(t), cy + r * std::sin(t)};
        Add(xf_(current_));
    }
}

void Path::RoundRect(float x, float y, float w, float h, float r) {
    // A radius above half the shorter side would make the corner arcs overlap: a 20 by 8 box with
    // r = 6 gets 4.
    r = std::clamp(r, 0.0f, std::min(w, h) * 0.5f);
    if (r <= 0.0f) {
        Rect(x, y, w, h);
        return;
    }
    constexpr float pi = std::numbers::pi_v<float>;
    MoveTo(x + r, y);
    // MoveTo is called to open the contour and take over the hole mark. Its point is dropped
    // because the arcs supply the whole outline, the straight sides being the jumps between them.
    contours_.back().points.clear();
    ArcPoints(x + w - r, y + r, r, -pi / 2, 0);
    ArcPoints(x + w - r, y + h - r, r, 0, pi / 2);
    ArcPoints(x + r, y + h - r, r, pi / 2, pi);
    ArcPoints(x + r, y + r, r, pi, 1.5f * pi);
    Close();
}

void Path::Ellipse(float cx, float cy, float rx, float ry) {
    constexpr float k = 0.5522847f;
    MoveTo(cx + rx, cy);
    CubicTo(cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry);
    CubicTo(cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy);
    CubicTo(cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry);
    CubicTo(cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy);
    Close();
}

void Path::Polygon(std::initializer_list<Vec2> pts) { Polygon(pts.begin(), static_cast<int>(pts.size())); }

void Path::Polygon(const Vec2* pts, int count) {
    // Returns before MoveTo, so a pending hole mark stays for the next shape.
    if (count < 3) return;
    MoveTo(pts[0].x, pts[0].y);
    for (int i = 1; i < count; ++i) LineTo(pts[i].x, pts[i].y);
    Close();
}

void Path::ArcBand(float cx, float cy, float r0, float r1, float a0, float a1) {
    MoveTo(cx + r1 * std::cos(a0), cy + r1 * std::sin(a0));
    contours_.back().points.clear();
    // Out along r1 and back along r0; the jumps between the two arcs form the straight ends.
    ArcPoints(cx, cy, r1, a0, a1);
    ArcPoints(cx, cy, r0, a1, a0);
    Close();
}

void Path::Bar(Vec2 p, Vec2 q, float width) {
    float dx = q.x - p.x, dy = q.y - p.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0.0f) return;
    dx *= 0.5f * width / len;
    dy *= 0.5f * width / len;
    // (-dy, dx) is the normal at half the width: from (0, 0) to (10, 0) with width 4 the corners
    // lie at y = 2 and y = -2, with flat ends at p and q.
    Polygon({{p.x - dy, p.y + dx}, {q.x - dy, q.y + dx}, {q.x + dy, q.y - dx}, {p.x + dy, p.y - dx}});
}

Mask Rasterize(const Path& path, int clipW, int clipH) {
    Mask m;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const auto& c : path.Contours()) {
        for (const Vec2& p : c.points) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    if (minX > maxX) return m;
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(clipW, static_cast<int>(std::ceil(maxX)));
    const int y1 = std::min(clipH, static_cast<int>(std::ceil(maxY)));
    if (x1 <= x0 || y1 <= y0) return m;
    m.x = x0;
    m.y = y0;
    m.w = x1 - x0;
    m.h = y1 - y0;
    // Two spare columns: a line clamped to x = w writes to columns w and w + 1. The sum below
    // never reads them, so edges right of the box have no effect.
    const int stride = m.w + 2;
    thread_local std::vector<float> acc;
    acc.assign(static_cast<size_t>(stride) * m.h, 0.0f);
    const Vec2 o{static_cast<float>(x0), static_cast<float>(y0)};
    // Contours share one grid, so their windings add up. Two overlapping solids give -2 and clamp
    // to full, and a hole over both leaves -1, still full: a hole takes away one layer.
    for (const auto& c : path.Contours()) {
        const size_t n = c.points.size();
        for (size_t i = 0; i < n; ++i) {
            const Vec2 a = c.points[i], b = c.points[(i + 1) % n];
            ClipAndAccumulate(acc.data(), stride, m.w, m.h, {a.x - o.x, a.y - o.y}, {b.x - o.x, b.y - o.y});
        }
    }
    m.a.resize(static_cast<size_t>(m.w) * m.h);
    for (int j = 0; j < m.h; ++j) {
        const float* row = &acc[static_cast<size_t>(j) * stride];
        uint8_t* out = &m.a[static_cast<size_t>(j) * m.w];
        float s = 0.0f;
        for (int i = 0; i < m.w; ++i) {
            s += row[i];
            // Solids wind to -1 and holes to +1 (see Path::Close): clamping rather than taking
            // the magnitude keeps overlapping holes from filling each other back in.
            const float cov = std::clamp(-s, 0.0f, 1.0f);
            out[i] = static_cast<uint8_t>(cov * 255.0f + 0.5f);
        }
    }
    return m;
}

Mask Rotated180(const Mask& m) {
    Mask r = m;
    // Reversing row-major order flips both axes at once; the position of the mask is kept.
    std::reverse(r.a.begin(), r.a.end());
    return r;
}

Mask Resampled(const Mask& m, int newW, int newH) {
    Mask r;
    if (m.Empty() || newW <= 0 || newH <= 0) return r;
    r.x = m.x;
    r.y = m.y;
    r.w = newW;
    r.h = newH;
    r.a.assign(static_cast<size_t>(newW) * newH, 0);
    // Box filter: each target pixel averages the source area it covers.
    const float sx = static_cast<float>(m.w) / newW, sy = static_cast<float>(m.h) / newH;
    // Two passes, widths first and heights second. From 3 columns to 2, sx is 1.5 and the first
    // target is pixel 0 plus half of pixel 1, divided by 1.5.
    std::vector<float> col(static_cast<size_t>(newW) * m.h, 0.0f);
    for (int j = 0; j < m.h; ++j) {
        for (int i = 0; i < newW; ++i) {
            const float a0 = i * sx, a1 = a0 + sx;
            float sum = 0.0f;
            for (int k = static_cast<int>(a0); k < m.w && k < a1; ++k) {
                const float cover = std::min(a1, k + 1.0f) - std::max(a0, static_cast<float>(k));
                sum += cover * m.At(k, j);
            }
            col[static_cast<size_t>(j) * newW + i] = sum / sx;
        }
    }
    for (int j = 0; j < newH; ++j) {
        const float b0 = j * sy, b1 = b0 + sy;
        for (int i = 0; i < newW; ++i) {
            float sum = 0.0f;
            for (int k = static_cast<int>(b0); k < m.h && k < b1; ++k) {
                const float cover = std::min(b1, k + 1.0f) - std::max(b0, static_cast<float>(k));
                sum += cover * col[static_cast<size_t>(k) * newW + i];
            }
            r.a[static_cast<size_t>(j) * newW + i] = static_cast<uint8_t>(std::min(255.0f, sum / sy + 0.5f));
        }
    }
    return r;
}

engine::Color Mix(const engine::Color& p, const engine::Color& q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

void FillMask(engine::Image& img, const Mask& m, const engine::Color& c, int dx, int dy) {
    // Overlap of mask and image in mask coordinates: a mask placed at x = -3 is read from column
    // 3.
    const int i0 = std::max(0, -(m.x + dx)), i1 = std::min(m.w, img.width - (m.x + dx));
    const int j0 = std::max(0, -(m.y + dy)), j1 = std::min(m.h, img.height - (m.y + dy));
    // Integer path for an opaque colour over opaque pixels, the bulk of every card.
    const bool opaque = c.a >= 1.0f;
    const int cr = static_cast<int>(c.r * 255.0f + 0.5f), cg = static_cast<int>(c.g * 255.0f + 0.5f),
              cb = static_cast<int>(c.b * 255.0f + 0.5f);
    for (int j = j0; j < j1; ++j) {
        const uint8_t* src = &m.a[static_cast<size_t>(j) * m.w];
        uint8_t* dst = img.At(m.x + dx, m.y + dy + j);
        for (int i = i0; i < i1; ++i) {
            const int a = src[i];
            if (a == 0) continue;
            uint8_t* d = dst + i * 4;
            if (opaque && d[3] == 255) {
                // Integer division cuts toward zero, so 127 is added with the sign of the change
                // to round to nearest both ways. From 200 to 100 with a = 127, -12827 / 255 gives
                // -50. With a = 255 the colour is reached exactly.
                d[0] = static_cast<uint8_t>(d[0] + ((cr - d[0]) * a + (cr >= d[0] ? 127 : -127)) / 255);
                d[1] = static_cast<uint8_t>(d[1] + ((cg - d[1]) * a + (cg >= d[1] ? 127 : -127)) / 255);
                d[2] = static_cast<uint8_t>(d[2] + ((cb - d[2]) * a + (cb >= d[2] ? 127 : -127)) / 255);
            } else {
                BlendOver(d, c, a * (1.0f / 255.0f));
            }
        }
    }
}

void Fill(engine::Image& img, const Path& path, const engine::Color& c) {
    FillMask(img, Rasterize(path, img.width, img.height), c);
}

void Blit(engine::Image& dst, const engine::Image& src, int dx, int dy) {
    const int i0 = std::max(0, -dx), i1 = std::min(src.width, dst.width - dx);
    const int j0 = std::max(0, -dy), j1 = std::min(src.height, dst.height - dy);
    for (int j = j0; j < j1; ++j) {
        for (int i = i0; i < i1; ++i) {
            const uint8_t* s = src.At(i, j);
            if (s[3] == 0) continue;
            uint8_t* d = dst.At(i + dx, j + dy);
            if (s[3] == 255) {
                d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
                continue;
            }
            BlendOver(d, engine::Color::FromBytes(s[0], s[1], s[2], s[3]), 1.0f);
        }
    }
}

engine::Image Downscale2x(const engine::Image& src) {
    engine::Image out(src.width / 2, src.height / 2);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Colours are weighted by alpha so that clear pixels don't darken edges: one opaque
            // red pixel and three clear ones give red 255 with alpha 64. An odd last row or column
            // is dropped.
            float c[3] = {0, 0, 0}, a = 0;
            for (int k = 0; k < 4; ++k) {
                const uint8_t* s = src.At(2 * x + (k & 1), 2 * y + (k >> 1));
                const float sa = s[3] / 255.0f;
                for (int ch = 0; ch < 3; ++ch) c[ch] += s[ch] * sa;
                a += sa;
            }
            uint8_t* d = out.At(x, y);
            for (int ch = 0; ch < 3; ++ch) d[ch] = a > 0 ? static_cast<uint8_t>(c[ch] / a + 0.5f) : 0;
            d[3] = static_cast<uint8_t>(a / 4.0f * 255.0f + 0.5f);
        }
    }
    return out;
}

engine::Color LinearGradient::At(float x, float y) const {
    const float dx = p1.x - p0.x, dy = p1.y - p0.y;
    const float len2 = dx * dx + dy * dy;
    // Projects the point onto the line from p0 to p1, so the colour is constant across it. Equal
    // ends have no direction and give c0.
    const float t = len2 > 0 ? Clamp01(((x - p0.x) * dx + (y - p0.y) * dy) / len2) : 0.0f;
    return Mix(c0, c1, t);
}

engine::Color RadialGradient::At(float x, float y) const {
    const float dx = x - centre.x, dy = y - centre.y;
    // The radius must be above zero: at the centre a zero would make the ratio 0 / 0.
    return Mix(inner, outer, Clamp01(std::sqrt(dx * dx + dy * dy) / radius));
}

float HashNoise(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps in a defined way, also for negative coordinates, so the same input
    // gives the same noise. The low 16 bits map to -1 through 1, both included.
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

float ValueNoise(float x, float y, uint32_t seed) {
    // Floor rather than a plain cast keeps cells even below zero: x = -0.25 lies in cell -1 at
    // 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // This curve has zero slope at both ends, so no creases show at cell borders, where
    // neighbouring cells share their corner values.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = HashNoise(ix, iy, seed), b = HashNoise(ix + 1, iy, seed);
    const float c = HashNoise(ix, iy + 1, seed), d = HashNoise(ix + 1, iy + 1, seed);
    return a + (b - a) * tx + (c - a) * ty + (a - b - c + d) * tx * ty;
}

}  // namespace art
