#include "table/effects/EffectsRandom.h"

#include <random>

namespace {

std::mt19937& Rng() {
    static std::mt19937 rng(0xC0FFEEu);
    return rng;
}

}  // namespace

void EffectsRandom::Seed(uint32_t seed) { Rng().seed(seed); }
float EffectsRandom::Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(Rng()); }
int EffectsRandom::UniformInt(int a, int b) { return std::uniform_int_distribution<int>(a, b)(Rng()); }
