#pragma once

// A table of weighted values, built once and drawn from any number of times. Entry i owns the
// closed interval [FrequencyPosition[i], FrequencyPosition[i+1]]; a draw on a shared boundary goes
// to the earlier entry, so an entry of weight 0 after the first is never drawn.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "toolkit/FuncMath.h"

// Uniform draw from the closed range [min, max], both ends possible.
float FrequencyArrayRandomRange(float min, float max);

template <class T>
class FrequencyArray {
  public:
    struct Element {
        float Frequency = 0.0f;  // any non-negative weight; weights need not sum to 1
        T Value{};
    };
    using RangeDraw = std::function<float(float min, float max)>;

    std::vector<Element> List;
    std::vector<float> FrequencyPosition;  // cumulative weights, List.size() + 1 of them
    float FrequencyLength = 0.0f;

    // Keeps its own copy of the entries (so a caller's later change cannot desynchronise them).
    explicit FrequencyArray(std::vector<Element> list, RangeDraw draw = RangeDraw(FrequencyArrayRandomRange))
        : List(std::move(list)), draw_(std::move(draw)) {
        // Single-precision running sum in entry order, as the weights are given.
        float sum = 0.0f;
        FrequencyPosition.reserve(List.size() + 1);
        FrequencyPosition.push_back(sum);
        for (const Element& e : List) {
            sum += e.Frequency;
            FrequencyPosition.push_back(sum);
        }
        FrequencyLength = sum;
    }

    // The drawn entry's value, or T's default when no interval holds the draw (an empty table).
    T GetRandomValue() const {
        const float r = draw_(0.0f, FrequencyLength);
        for (std::size_t i = 0; i < List.size(); ++i) {
            if (FuncMath::isBeetween(r, FrequencyPosition[i], FrequencyPosition[i + 1])) return List[i].Value;
        }
        return T{};
    }

  private:
    RangeDraw draw_;
};
