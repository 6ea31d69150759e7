/*
 * Paints shapes pixel by pixel on the CPU and wraps them as sprites whose borders let a small
 * image stretch to a larger size. Rounded rectangles and shadows take their edges from one signed
 * distance function sampled at pixel centres (x + 0.5). Colours carry straight alpha: an edge
 * scales alpha alone and leaves red, green and blue as they are. Only the panel cache, behind its
 * mutex, and the white sprite outlive a call.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Rounds to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp must come before the cast, because
// casting a float outside the byte's range is undefined.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f)); }

// Signed distance from p to a rounded box centred at 0 with half size (hx, hy) and corner r.
float RoundedBoxDistance(float px, float py, float hx, float hy, float r) {
    // How far p lies past the centre of the corner's circle on each axis. With half size 10 and r
    // = 4, the point (9, 9) gives q = (3, 3).
    const float qx = std::fabs(px) - hx + r;
    const float qy = std::fabs(py) - hy + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // The root measures points beyond a corner centre, the min term those inside both. For q = (3,
    // 3) the result is 4.24 - 4 = 0.24, just outside the curve.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Put(Image& img, int x, int y, Color c) {
    uint8_t* p = img.At(x, y);
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

}  // namespace

Image MakeRoundedRect(int w, int h, float radius, Color fill, float borderWidth, Color border) {
    Image img(std::max(w, 0), std::max(h, 0));
    const float hx = w * 0.5f, hy = h * 0.5f;
    // At most half the shorter side: a 40x20 rect asked for radius 50 gets 10, a pill.
    radius = std::clamp(radius, 0.0f, std::min(hx, hy));
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const float d = RoundedBoxDistance(x + 0.5f - hx, y + 0.5f - hy, hx, hy, radius);
            // A ramp one pixel wide across the outline: d = -0.5 gives 1, 0 gives 0.5 and 0.5
            // gives 0.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            // Skipped pixels keep what the Image was created with, so the transparent outside
            // rests on its initial contents.
            if (cover <= 0.0f) continue;
            Color c = fill;
            if (borderWidth > 0.0f) {
                // Inside the border ring the border colour wins, blended across its inner edge.
                const float inner = std::clamp(0.5f - (d + borderWidth), 0.0f, 1.0f);
                // For a border of 2, d = -1 gives inner 0 (border), -2 gives 0.5 and -3 gives 1
                // (fill).
                c = Lerp(border, fill, inner);
            }
            c.a *= cover;
            Put(img, x, y, c);
        }
    }
    return img;
}

std::shared_ptr<Sprite> MakeRoundedSprite(float radius, Color fill, float borderWidth, Color border) {
    radius = std::max(radius, 1.0f);
    // Two flat pixels must remain between the borders for stretching: radius 8 gives side 20 and
    // borders of 9.
    const int side = static_cast<int>(std::ceil(radius)) * 2 + 4;
    auto s = Sprite::FromImage(MakeRoundedRect(side, side, radius, fill, borderWidth, border), "rounded");
    const float b = std::ceil(radius) + 1.0f;
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = b;
    return s;
}

int RoundedSliceBorder(float radius, float borderWidth) {
    // Inside the border ring only fill is left, so the ring must fit in the slice too.
    const float reach = std::max({radius, borderWidth, 0.0f});
    // Radius 8 with border 2 gives 9; radius 3.5 with border 6 gives 7. A reach that is not finite
    // counts as 0, since casting it to int would be undefined.
    return static_cast<int>(std::ceil(std::isfinite(reach) ? reach : 0.0f)) + 1;
}

std::shared_ptr<const Sprite> RoundedPanelSprite(int w, int h, float radius, Color fill, float borderWidth,
                                                 Color border) {
    const int b = RoundedSliceBorder(radius, borderWidth);
    // A side with room to stretch keeps b pixels at each end and two flat ones between; a shorter
    // side is drawn whole, halved between its two ends.
    auto side = [b](int size) { return size >= 2 * b + 2 ? 2 * b + 2 : std::max(size, 1); };
    // With b = 9, a side of 300 is painted as 20 pixels with ends of 9, while a side of 15 stays
    // 15 with ends of 7.5.
    auto ends = [b](int length) { return length == 2 * b + 2 ? static_cast<float>(b) : length * 0.5f; };
    const int sw = side(w), sh = side(h);

    struct Style {
        int w, h;
        float radius, borderWidth;
        Color fill, border;
        bool operator==(const Style& o) const {
            auto same = [](Color a, Color c) { return a.r == c.r && a.g == c.g && a.b == c.b && a.a == c.a; };
            return w == o.w && h == o.h && radius == o.radius && borderWidth == o.borderWidth && same(fill, o.fill) &&
                   same(border, o.border);
        }
    };
    static std::mutex mutex;
    static std::vector<std::pair<Style, std::weak_ptr<const Sprite>>> cache;
    // The key holds the reduced sizes, so with b = 9 panels of 300x200 and 500x90 in one style
    // find the same sprite.
    const Style style{sw, sh, radius, borderWidth, fill, border};
    // Held through search, painting and insertion, so two threads asking for one style cannot both
    // build it.
    std::lock_guard lock(mutex);
    // The cache holds weak references and so keeps no sprite alive; dropping dead entries on each
    // call keeps the linear search short.
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    // An entry can still expire after the purge if another thread lets go of the last reference,
    // so lock() is checked and a failure leads to a new sprite.
    for (const auto& [key, sprite] : cache)
        if (key == style)
            if (auto shared = sprite.lock()) return shared;
    std::shared_ptr<const Sprite> sprite =
        MakeSlicedSprite(MakeRoundedRect(sw, sh, radius, fill, borderWidth, border), ends(sw), ends(sh), ends(sw),
                         ends(sh), "rounded");
    cache.emplace_back(style, sprite);
    return sprite;
}

std::shared_ptr<Sprite> MakeSlicedSprite(Image image, float left, float bottom, float right, float top,
                                         std::string name) {
    auto s = Sprite::FromImage(std::move(image), std::move(name));
    s->borderLeft = left;
    s->borderBottom = bottom;
    s->borderRight = right;
    s->borderTop = top;
    return s;
}

std::shared_ptr<Sprite> MakeShadowSprite(float radius, float blur, Color color) {
    // At least 1, because the fade below divides by blur * 2.
    blur = std::max(blur, 1.0f);
    radius = std::max(radius, 0.0f);
    const int edge = static_cast<int>(std::ceil(radius + blur * 2.0f));
    // Radius 8 and blur 6 give edge 20, side 44 and borders of 21, again with two flat pixels in
    // the middle. The solid box then has half size 22 - 12 = 10; it exceeds the radius by at least
    // 2 for any input, so the corners fit.
    const int side = edge * 2 + 4;
    Image img(side, side);
    const float h = side * 0.5f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The shadow's solid part is the panel shrunk by blur; it fades out over 2 * blur.
            const float d = RoundedBoxDistance(x + 0.5f - h, y + 0.5f - h, h - blur * 2.0f, h - blur * 2.0f,
                                               std::max(radius, 0.0f));
            // t is 1 at d = -blur, 0.5 at d = 0 and 0 at d = blur.
            const float t = std::clamp(1.0f - (d + blur) / (blur * 2.0f), 0.0f, 1.0f);
            // Smoothstep flattens both ends of the fade, so no crease shows where it starts or
            // stops.
            const float a = t * t * (3.0f - 2.0f * t);
            if (a > 0.0f) Put(img, x, y, color.WithAlpha(color.a * a));
        }
    }
    auto s = Sprite::FromImage(std::move(img), "shadow");
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = static_cast<float>(edge + 1);
    return s;
}

Image MakeRadialGradient(int w, int h, Color centre, Color edge, float noise, uint32_t seed) {
    Image img(std::max(w, 0), std::max(h, 0));
    const float cx = w * 0.5f, cy = h * 0.5f;
    // Distance from the centre to a corner, so t nears 1 only in the corners.
    const float maxD = std::sqrt(cx * cx + cy * cy);
    // The xorshift below would stay at 0 for ever if it started there. One seed gives the same
    // grain each time.
    uint32_t state = seed ? seed : 1;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float t = maxD > 0 ? std::sqrt(dx * dx + dy * dy) / maxD : 0.0f;
            Color c = Lerp(centre, edge, t * t * (3.0f - 2.0f * t));
            if (noise > 0.0f) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                // The low 16 bits become -0.5..0.5, so noise 0.1 moves a channel by at most 0.05.
                // All three channels get the same shift, which changes brightness rather than
                // tint.
                const float n = ((state & 0xFFFF) / 65535.0f - 0.5f) * noise;
                c.r += n;
                c.g += n;
                c.b += n;
            }
            Put(img, x, y, c);
        }
    }
    return img;
}

Image MakeLinearGradient(int w, int h, Color top, Color bottom) {
    Image img(std::max(w, 0), std::max(h, 0));
    for (int y = 0; y < img.height; ++y) {
        // The last row reaches `bottom` exactly: three rows use 0, 0.5 and 1. A single row takes
        // `top`, which avoids dividing by zero.
        const Color c = Lerp(top, bottom, img.height > 1 ? static_cast<float>(y) / (img.height - 1) : 0.0f);
        for (int x = 0; x < img.width; ++x) Put(img, x, y, c);
    }
    return img;
}

std::shared_ptr<Sprite> WhiteSprite() {
    // Built on the first call and then shared, so changing the returned sprite changes it for all
    // its users.
    static const std::shared_ptr<Sprite> white = [] {
        Image img(4, 4);
        std::fill(img.rgba.begin(), img.rgba.end(), uint8_t{255});
        return Sprite::FromImage(std::move(img), "white");
    }();
    return white;
}

}  // namespace engine
