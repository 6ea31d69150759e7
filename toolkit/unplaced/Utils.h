#pragma once

// A weighted pick over any sequence.
// Nothing in the game uses it yet.

#include <functional>
#include <iterator>
#include <optional>
#include <ranges>
#include <utility>

#include "toolkit/FrequencyArray.h"

namespace Utils {

// One element drawn with probability proportional to its weight: r is drawn from the closed range
// [0, sum of weights] and the first element whose running sum reaches r is taken, so a draw on a
// boundary goes to the earlier element. None for an empty sequence. `draw` is the uniform source
// (tests pass a fixed one).
template <std::ranges::input_range Seq, class WeightFn>
std::optional<std::ranges::range_value_t<Seq>> RandomElementByWeight(
    Seq&& sequence, WeightFn&& weight,
    const std::function<float(float, float)>& draw = FrequencyArrayRandomRange) {
    float total = 0.0f;
    for (const auto& e : sequence) total += static_cast<float>(std::invoke(weight, e));
    const float r = draw(0.0f, total);
    float running = 0.0f;
    for (const auto& e : sequence) {
        running += static_cast<float>(std::invoke(weight, e));
        if (r <= running) return e;
    }
    return std::nullopt;
}

}  // namespace Utils
