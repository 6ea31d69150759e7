#pragma once
// The small pictures particles are drawn with. The app provides them at start (they are made on
// first use); without a provider every picture is none. Each particle takes its colour from the
// renderer's tint.

#include <array>
#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

class ParticleSprites {
public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    struct Pictures {
        SpritePtr softDot;             // soft round glow: dust, embers
        SpritePtr sparkle;             // four-pointed twinkle: sparkles and trails
        SpritePtr star;                // five-pointed star: confetti stars
        std::array<SpritePtr, 4> pips; // suit pips, Heart 0, Clover 1, Tile 2, Pike 3
    };
    // Sets what makes the pictures; they are made on the first ask and kept.
    static void Provide(std::function<Pictures()> make);

    static SpritePtr SoftDot();
    static SpritePtr Sparkle();
    static SpritePtr Star();
    // A suit out of range gives the heart.
    static SpritePtr SuitPip(int suit);

    // The colour of a suit on the table (four-colour set), and the festive gold accent.
    static engine::Color SuitColor(int suit);
    static constexpr engine::Color Gold() { return {0xF2 / 255.0f, 0xC1 / 255.0f, 0x4E / 255.0f, 1.0f}; }

private:
    static const Pictures& Get();
};
