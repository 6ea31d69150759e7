#include "table/effects/ParticleSprites.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Math.h"

#include "app/art/Raster.h"
#include "app/art/Suits.h"

namespace {

constexpr int kDotSize = 32;
constexpr int kSparkleSize = 48;
constexpr int kStarSize = 40;
constexpr int kPipSize = 40;

ParticleSprites::SpritePtr Make(engine::Image img, const char* name) {
    return engine::Sprite::FromImage(std::move(img), name);
}

// Radial falloff written straight into the pixels: alpha = f(distance / radius).
template <class Falloff>
void Radial(engine::Image& img, float cx, float cy, float radius, Falloff&& f) {
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const float dx = (x + 0.5f - cx) / radius, dy = (y + 0.5f - cy) / radius;
            const float a = std::clamp(f(std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (a <= 0.0f) continue;
            art::BlendOver(img.At(x, y), {1, 1, 1, 1}, a);
        }
    }
}

}  // namespace

engine::Image ParticleSprites::SoftDotImage(int size) {
    engine::Image img(size, size);
    const float c = size * 0.5f;
    // Gaussian-like body with a firm centre, so small dots still read as round.
    Radial(img, c, c, c, [](float d) { return d >= 1.0f ? 0.0f : std::exp(-d * d * 4.0f) * (1.0f - d * d); });
    return img;
}

engine::Image ParticleSprites::SparkleImage(int size) {
    engine::Image img(size, size);
    const float c = size * 0.5f;
    Radial(img, c, c, c * 0.55f, [](float d) { return 0.45f * std::exp(-d * d * 3.0f) * (d < 1.0f ? 1.0f : 0.0f); });
    // Two crossed thin diamonds make the twinkle; the vertical ray is a little longer.
    art::Path p;
    const float w = size * 0.075f;
    p.Polygon({{c, 0.5f}, {c + w, c}, {c, size - 0.5f}, {c - w, c}});
    p.Polygon({{size * 0.1f, c}, {c, c - w}, {size * 0.9f, c}, {c, c + w}});
    art::Fill(img, p, {1, 1, 1, 1});
    return img;
}

engine::Image ParticleSprites::StarImage(int size) {
    engine::Image img(size, size);
    const float c = size * 0.5f;
    std::array<art::Vec2, 10> pts;
    for (int k = 0; k < 10; ++k) {
        const float a = -engine::kPi / 2 + k * engine::kPi / 5;
        const float r = (k % 2 == 0 ? 0.48f : 0.2f) * size;
        pts[static_cast<size_t>(k)] = {c + r * std::cos(a), c + 0.04f * size + r * std::sin(a)};
    }
    art::Path p;
    p.Polygon(pts.data(), 10);
    art::Fill(img, p, {1, 1, 1, 1});
    return img;
}

engine::Image ParticleSprites::SuitPipImage(int suit, int size) {
    if (suit < 0 || suit > 3) suit = 0;
    engine::Image img(size, size);
    const float c = size * 0.5f;
    art::Fill(img, art::SuitPath(suit, c, c, size * 0.86f), {1, 1, 1, 1});
    return img;
}

ParticleSprites::SpritePtr ParticleSprites::SoftDot() {
    static const SpritePtr s = Make(SoftDotImage(kDotSize), "fx dot");
    return s;
}

ParticleSprites::SpritePtr ParticleSprites::Sparkle() {
    static const SpritePtr s = Make(SparkleImage(kSparkleSize), "fx sparkle");
    return s;
}

ParticleSprites::SpritePtr ParticleSprites::Star() {
    static const SpritePtr s = Make(StarImage(kStarSize), "fx star");
    return s;
}

ParticleSprites::SpritePtr ParticleSprites::SuitPip(int suit) {
    static const std::array<SpritePtr, 4> pips = {
        Make(SuitPipImage(0, kPipSize), "fx pip heart"), Make(SuitPipImage(1, kPipSize), "fx pip clover"),
        Make(SuitPipImage(2, kPipSize), "fx pip tile"), Make(SuitPipImage(3, kPipSize), "fx pip pike")};
    return pips[static_cast<size_t>(suit >= 0 && suit < 4 ? suit : 0)];
}

engine::Color ParticleSprites::SuitColor(int suit) {
    switch (suit) {
        case 1: return engine::Color::FromBytes(0x2E, 0x7D, 0x32);  // clubs
        case 2: return engine::Color::FromBytes(0x15, 0x65, 0xC0);  // diamonds
        case 3: return engine::Color::FromBytes(0x1B, 0x1B, 0x1F);  // spades
        default: return engine::Color::FromBytes(0xC8, 0x10, 0x2E);  // hearts
    }
}
