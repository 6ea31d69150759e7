#pragma once

namespace FuncMath {

// True when value lies between a and b, both included, the bounds in either order.
constexpr bool isBeetween(float value, float a, float b) {
    return a <= b ? (a <= value && value <= b) : (b <= value && value <= a);
}

// +1 for 0 and above, else -1.
constexpr int laydau(float value) {
    return value >= 0.0f ? 1 : -1;
}

}  // namespace FuncMath
