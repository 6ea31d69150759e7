#pragma once
// The one random source of the effects (cascade draws, star splash angles), seedable so a run can
// be replayed.

#include <cstdint>

namespace effects_random {

void Seed(uint32_t seed);
// Uniform in [a, b].
float Uniform(float a, float b);
// Uniform whole number in [a, b].
int UniformInt(int a, int b);

}  // namespace effects_random
