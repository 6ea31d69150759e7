#pragma once

#include <cstdint>
#include <limits>

namespace FuncMath {

// True when value lies between a and b, both included, the bounds in either order.
constexpr bool isBeetween(float value, float a, float b) {
    return a <= b ? (a <= value && value <= b) : (b <= value && value <= a);
}

// +1 for 0 and above, else -1.
constexpr int laydau(float value) {
    return value >= 0.0f ? 1 : -1;
}

// a + b held at the ends of the 32-bit range instead of wrapping.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

}  // namespace FuncMath
