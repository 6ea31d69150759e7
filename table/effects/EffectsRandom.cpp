/*
 * Draws every number from one shared generator with a fixed starting seed, so unseeded runs repeat
 * the same sequence.
 */
#include "table/effects/EffectsRandom.h"

#include <random>

namespace {

std::mt19937& Rng() {
    static std::mt19937 rng(0xC0FFEEu);
    return rng;
}

}  // namespace

void effects_random::Seed(uint32_t seed) { Rng().seed(seed); }
float effects_random::Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(Rng()); }
int effects_random::UniformInt(int a, int b) { return std::uniform_int_distribution<int>(a, b)(Rng()); }
