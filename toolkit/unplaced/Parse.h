#pragma once

// The second parsing class beside FuncStr. Locale-free like it: '.' is the decimal point and ','
// the thousands separator; a text that is not a number gives 0.
// Nothing in the game uses it yet.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace Parse {

engine::Color parseColor(std::string_view text);
std::int32_t parseInt(std::string_view text);
std::int64_t parseLong(std::string_view text);
float parseFloat(std::string_view text);
double parseDouble(std::string_view text);

// "RRGGBB", or "RRGGBBAA" when alpha is below 1: each channel clamped to 0..1 and rounded to the
// nearest byte, upper-case hexadecimal.
std::string ColorToString(const engine::Color& color);

}  // namespace Parse
