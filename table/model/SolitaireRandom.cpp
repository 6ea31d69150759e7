/*
 * Draws random floats and integers from one Mersenne Twister per object, seeded once in the
 * constructor, so equal seeds and equal calls repeat the same results.
 */
#include "table/model/SolitaireRandom.h"

SolitaireRandom::SolitaireRandom() : engine(std::random_device{}()) {}

SolitaireRandom::SolitaireRandom(uint32_t seed) : engine(seed) {}

float SolitaireRandom::Value01() {
    // 24 random bits over 2^24 - 1 hit both 0 and 1 exactly, like the engine's range draw.
    constexpr uint32_t kMax = (1u << 24) - 1;
    return static_cast<float>(engine() & kMax) / static_cast<float>(kMax);
}

int SolitaireRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both its ends, hence the minus one: Range(0, 4) gives 0 to 3.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine);
}

SolitaireRandom& SolitaireRandom::Default() {
    static SolitaireRandom source;
    return source;
}
