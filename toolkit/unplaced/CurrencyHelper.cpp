/*
 * Both functions work on the value's decimal text, and its length decides the commas and the
 * suffix; the shortener hands ungrouped digits to GoldToString.
 */
#include "toolkit/unplaced/CurrencyHelper.h"

#include <charconv>

namespace CurrencyHelper {

std::string GoldToString(std::int64_t value) {
    std::string digits = std::to_string(value);
    // Negative values also leave here, so the grouping below never meets a minus sign.
    if (value <= 1000) return digits;
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // For 1234567 (n = 7) commas fall before i = 1 and i = 4, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::string ShortenGoldText(std::int64_t value, bool force4) {
    const std::string text = std::to_string(value);
    const std::size_t n = text.size();
    if (n > 9) {
        const std::string head = text.substr(0, n - 9);
        std::int64_t lead = 0;
        const auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), lead);
        // A bare "-" (a negative value one digit short) has no number to group.
        const bool number = ec == std::errc{} && end == head.data() + head.size();
        return (number ? GoldToString(lead) : head) + "B";
    }
    if (n == 9) return text.substr(0, 3) + "M";
    // 12345678 becomes "12.3M".
    if (n == 7 || n == 8) return text.substr(0, n - 6) + "." + text[n - 6] + "M";
    // 12345 becomes "12K"; 1234 becomes "1K" only with force4, else "1,234".
    if (n > 4 || (force4 && n > 3)) return text.substr(0, n - 3) + "K";
    return GoldToString(value);
}

}  // namespace CurrencyHelper
