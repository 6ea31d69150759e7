/*
 * Draws white shapes on square images, scaled from the size argument. The round glows are computed
 * pixel by pixel in Radial, while rays, stars and pips are built as paths and filled with smooth
 * edges. ParticleSparkle uses both, the glow first and the rays on top.
 */
#include "app/art/ParticleArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/art/Raster.h"
#include "app/art/Suits.h"
#include "engine/core/Math.h"

namespace art {

namespace {

// Radial falloff written straight into the pixels: alpha = f(distance / radius).
template <class Falloff>
void Radial(engine::Image& img, float cx, float cy, float radius, Falloff&& f) {
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // Distances are taken at pixel centres: with size 4 the centre is 2, so pixels 1 and 2
            // lie at -0.25 and 0.25 and the dot stays symmetric.
            const float dx = (x + 0.5f - cx) / radius, dy = (y + 0.5f - cy) / radius;
            const float a = std::clamp(f(std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (a <= 0.0f) continue;
            BlendOver(img.At(x, y), {1, 1, 1, 1}, a);
        }
    }
}

}  // namespace

engine::Image ParticleSoftDot(int size) {
    engine::Image img(size, size);
    // Centre and radius in one. The factor 1 - d * d brings the glow to zero at the rim, where the
    // exponential alone would still leave about 0.018.
    const float c = size * 0.5f;
    // Gaussian-like body with a firm centre, so small dots still read as round.
    Radial(img, c, c, c, [](float d) { return d >= 1.0f ? 0.0f : std::exp(-d * d * 4.0f) * (1.0f - d * d); });
    return img;
}

engine::Image ParticleSparkle(int size) {
    engine::Image img(size, size);
    const float c = size * 0.5f;
    Radial(img, c, c, c * 0.55f, [](float d) { return 0.45f * std::exp(-d * d * 3.0f) * (d < 1.0f ? 1.0f : 0.0f); });
    // Two crossed thin diamonds make the twinkle; the vertical ray is a little longer.
    Path p;
    const float w = size * 0.075f;
    p.Polygon({{c, 0.5f}, {c + w, c}, {c, size - 0.5f}, {c - w, c}});
    p.Polygon({{size * 0.1f, c}, {c, c - w}, {size * 0.9f, c}, {c, c + w}});
    Fill(img, p, {1, 1, 1, 1});
    return img;
}

engine::Image ParticleStar(int size) {
    engine::Image img(size, size);
    const float c = size * 0.5f;
    std::array<Vec2, 10> pts;
    for (int k = 0; k < 10; ++k) {
        const float a = -engine::kPi / 2 + k * engine::kPi / 5;
        const float r = (k % 2 == 0 ? 0.48f : 0.2f) * size;
        // The first point is at the top, since y grows downward. The 0.04 shift evens the margins:
        // 0.06 of the size above the star, about 0.07 below it.
        pts[static_cast<size_t>(k)] = {c + r * std::cos(a), c + 0.04f * size + r * std::sin(a)};
    }
    Path p;
    p.Polygon(pts.data(), 10);
    Fill(img, p, {1, 1, 1, 1});
    return img;
}

engine::Image ParticlePip(int suit, int size) {
    if (suit < 0 || suit > 3) suit = 0;
    engine::Image img(size, size);
    const float c = size * 0.5f;
    Fill(img, SuitPath(suit, c, c, size * 0.86f), {1, 1, 1, 1});
    return img;
}

}  // namespace art
