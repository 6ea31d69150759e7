#pragma once

// Coloured developer log lines: "<color=#RRGGBB>message</color>" as one plain line.
// Nothing in the game uses it yet.

#include <array>
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/Color.h"

namespace Debugs {

// Red, green, blue, black, white, yellow, cyan; all opaque. Yellow's green and blue are 235/255
// and 4/255, so the tag reads FFEB04.
extern const std::array<engine::Color, 7> ColorDebug;

// The tagged text: each channel times 255, truncated to a byte, as two upper-case hex digits.
std::string ColorString(std::string_view message, const engine::Color& color);

// Default text form of a message: integers in decimal, floats in their shortest exact form.
std::string ToText(int value);
std::string ToText(float value);
inline std::string ToText(std::string_view text) { return std::string(text); }
template <class T>
    requires(!std::convertible_to<const T&, std::string_view>) && requires(std::ostream& o, const T& v) { o << v; }
std::string ToText(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

void LogColored(const std::string& text, const engine::Color& color);

// Black (entry 3).
template <class M>
void Log(const M& message) {
    LogColored(ToText(message), ColorDebug[3]);
}
// The table entry of that index; outside 0..6 throws std::out_of_range.
template <class M>
void Log(const M& message, int colorIndex) {
    LogColored(ToText(message), ColorDebug.at(static_cast<std::size_t>(colorIndex)));
}
template <class M> void LogRed(const M& m) { LogColored(ToText(m), ColorDebug[0]); }
template <class M> void LogGreen(const M& m) { LogColored(ToText(m), ColorDebug[1]); }
template <class M> void LogBlue(const M& m) { LogColored(ToText(m), ColorDebug[2]); }
template <class M> void LogBlack(const M& m) { LogColored(ToText(m), ColorDebug[3]); }
template <class M> void LogWhite(const M& m) { LogColored(ToText(m), ColorDebug[4]); }
template <class M> void LogYellow(const M& m) { LogColored(ToText(m), ColorDebug[5]); }
template <class M> void LogCyan(const M& m) { LogColored(ToText(m), ColorDebug[6]); }

}  // namespace Debugs

// A text with its colour; black when none is given.
struct ColorText {
    std::string text;
    engine::Color color{0, 0, 0, 1};

    explicit ColorText(std::string text, engine::Color color = {0, 0, 0, 1})
        : text(std::move(text)), color(color) {}

    const std::string& _Text() const { return text; }
    const engine::Color& _Color() const { return color; }
};
