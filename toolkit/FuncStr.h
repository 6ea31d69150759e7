#pragma once

// Text helpers. Parsing and formatting never depend on the process locale: the decimal point is
// always '.', thousands separators ',' (accepted in the integer part of a float only).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace FuncStr {

// Play-clock text: "mm:ss" below one hour, "hh:mm:ss" (total hours, days included) from then on.
// The seconds are rounded to the millisecond, then each field is truncated.
std::string secondToString(float seconds);

// "#RRGGBB", "0xRRGGBBAA" and so on (a leading "#" then a leading "0x" are dropped). Any length
// other than 6 or 8, and non-hex digits, give opaque white.
engine::Color parseColor(std::string_view text);

// Optional surrounding white space and a leading sign; floats also take a decimal point,
// thousands separators and an exponent. Anything else, out-of-range values, "NaN" and
// "Infinity" give 0.
float parseFloat(std::string_view text);
double parseDouble(std::string_view text);
std::int32_t parseInt(std::string_view text);
std::int64_t parseLong(std::string_view text);

}  // namespace FuncStr
