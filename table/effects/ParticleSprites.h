#pragma once
// The small pictures particles are drawn with, generated once on first use. They are white (the
// pips and stars keep a light core) so each particle takes its colour from the renderer's tint.

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

class ParticleSprites {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    // Soft round glow with a bright centre: dust, embers.
    static SpritePtr SoftDot();
    // Four-pointed twinkle with a round halo: sparkles and trails.
    static SpritePtr Sparkle();
    // Five-pointed star: confetti stars.
    static SpritePtr Star();
    // Suit pip (Heart 0, Clover 1, Tile 2, Pike 3); a suit out of range gives the heart.
    static SpritePtr SuitPip(int suit);

    // The colour of a suit on the table (four-colour set), and the festive gold accent.
    static engine::Color SuitColor(int suit);
    static constexpr engine::Color Gold() { return {0xF2 / 255.0f, 0xC1 / 255.0f, 0x4E / 255.0f, 1.0f}; }

    // The pictures themselves, for tests and contact sheets.
    static engine::Image SoftDotImage(int size);
    static engine::Image SparkleImage(int size);
    static engine::Image StarImage(int size);
    static engine::Image SuitPipImage(int suit, int size);
};
