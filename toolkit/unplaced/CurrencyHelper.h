#pragma once

// Short money texts for gold counters. Group separators are always ',' (no locale).
// Nothing in the game uses it yet.

#include <cstdint>
#include <string>

namespace CurrencyHelper {

// Up to 1000 the plain digits; above, the digits in groups of three ("12,345").
std::string GoldToString(std::int64_t value);

// Cut by the length n of the value's decimal text: n > 9 keeps the leading n - 9 characters
// (grouped) + "B"; n = 9 the leading 3 + "M"; n = 7 or 8 the leading n - 6, "." and the next digit
// + "M"; n > 4 (n > 3 with force4) the leading n - 3 + "K"; otherwise GoldToString. Leading
// characters are cut, not rounded: 1999 with force4 is "1K".
std::string ShortenGoldText(std::int64_t value, bool force4 = false);

}  // namespace CurrencyHelper
