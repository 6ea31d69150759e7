#pragma once
// The small white pictures particles are drawn with (the pips and stars keep a light core), so
// each particle takes its colour from the renderer's tint.

#include "engine/render/Image.h"

namespace art {

// Soft round glow with a bright centre: dust, embers.
engine::Image ParticleSoftDot(int size);
// Four-pointed twinkle with a round halo: sparkles and trails.
engine::Image ParticleSparkle(int size);
// Five-pointed star: confetti stars.
engine::Image ParticleStar(int size);
// Suit pip (Heart 0, Clover 1, Tile 2, Pike 3); a suit out of range gives the heart.
engine::Image ParticlePip(int suit, int size);

}  // namespace art
