/*
 * Wraps a message in a colour tag, turns numbers into text and sends tagged lines to the info log.
 * The tag takes the red, green and blue channels; alpha is left out.
 */
#include "toolkit/unplaced/Debugs.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace Debugs {

// The order matters: the log helpers pick their colours by index.
const std::array<engine::Color, 7> ColorDebug = {{
    {1, 0, 0, 1},
    {0, 1, 0, 1},
    {0, 0, 1, 1},
    {0, 0, 0, 1},
    {1, 1, 1, 1},
    {1, 235.0f / 255.0f, 4.0f / 255.0f, 1},
    {0, 1, 1, 1},
}};

namespace {
void PutByte(std::string& out, float channel) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The small lift keeps a channel stored as n/255 at n after float rounding.
    const float scaled = std::isnan(channel) ? 0.0f : channel * 255.0f + 1e-3f;
    // Clamped before the cast, since converting an out-of-range float to int is undefined. A
    // channel of 235/255 gives 235, written "EB".
    const int byte = static_cast<int>(std::clamp(scaled, 0.0f, 255.0f));
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 15]);
}
}  // namespace

std::string ColorString(std::string_view message, const engine::Color& color) {
    std::string out = "<color=#";
    PutByte(out, color.r);
    PutByte(out, color.g);
    PutByte(out, color.b);
    out += '>';
    out += message;
    out += "</color>";
    return out;
}

std::string ToText(int value) { return std::to_string(value); }

std::string ToText(float value) {
    char buf[32];
    // 0.1f gives "0.1", not the longer digits of its stored value.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc{} ? std::string(buf, end) : std::string();
}

void LogColored(const std::string& text, const engine::Color& color) {
    engine::Log::Info(ColorString(text, color));
}

}  // namespace Debugs
