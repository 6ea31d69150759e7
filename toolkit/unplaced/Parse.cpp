/*
 * Forwards the parsers to FuncStr, so both give the same results, and writes colours as
 * hexadecimal text.
 */
#include "toolkit/unplaced/Parse.h"

#include <algorithm>
#include <cmath>

#include "toolkit/FuncStr.h"

namespace Parse {

engine::Color parseColor(std::string_view text) { return FuncStr::parseColor(text); }
std::int32_t parseInt(std::string_view text) { return FuncStr::parseInt(text); }
std::int64_t parseLong(std::string_view text) { return FuncStr::parseLong(text); }
float parseFloat(std::string_view text) { return FuncStr::parseFloat(text); }
double parseDouble(std::string_view text) { return FuncStr::parseDouble(text); }

std::string ColorToString(const engine::Color& color) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    const auto put = [&](float channel) {
        // NaN is replaced first because clamp would let it through and lround has no defined
        // result for it. A channel of 0.5 becomes 127.5, rounds to 128 and prints as "80".
        const float c = std::isnan(channel) ? 0.0f : std::clamp(channel, 0.0f, 1.0f);
        const int byte = static_cast<int>(std::lround(c * 255.0f));
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 15]);
    };
    put(color.r);
    put(color.g);
    put(color.b);
    if (color.a < 1.0f) put(color.a);
    return out;
}

}  // namespace Parse
