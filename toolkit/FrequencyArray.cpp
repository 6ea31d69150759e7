#include "toolkit/FrequencyArray.h"

#include <cstdint>
#include <random>

float FrequencyArrayRandomRange(float min, float max) {
    // 2^24 + 1 evenly spaced steps from min to max: both ends can come up, as the table expects.
    constexpr std::uint32_t steps = 1u << 24;
    static thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<std::uint32_t> pick(0, steps);
    const std::uint32_t u = pick(engine);
    if (u == steps) return max;
    return min + (max - min) * (static_cast<float>(u) / static_cast<float>(steps));
}
