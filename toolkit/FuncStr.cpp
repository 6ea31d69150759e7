/*
 * Turns text into numbers and colours, and seconds into clock text, without using the locale. The
 * integer and real parsers share one pattern: trim, take off one sign, parse the magnitude, then
 * apply the sign. Both demand that the whole text be consumed and answer 0 otherwise, so a caller
 * cannot tell a bad input from a real zero.
 */
#include "toolkit/FuncStr.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace FuncStr {

namespace {

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Returns a view into the caller's characters, so the result lives only as long as they do.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// At least two digits, with a '-' in front of negative numbers.
void AppendD2(std::string& out, long long v) {
    if (v < 0) out.push_back('-');
    // Negating in unsigned arithmetic gives the right magnitude even for the lowest long long,
    // whose negation would overflow as a signed value.
    const unsigned long long m =
        v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    if (m < 10) out.push_back('0');
    out += std::to_string(m);
}

template <class Int>
Int ParseInteger(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Only one sign is taken off, so "+-5" stops here and gives 0, as do an empty text and a lone
    // sign.
    if (s.empty() || !IsDigit(s.front())) return 0;
    // Parse the magnitude unsigned so that the most negative value still fits.
    unsigned long long magnitude = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    // Stopping short of the end rejects "12abc"; the error code catches magnitudes beyond 64 bits.
    if (ec != std::errc{} || end != s.data() + s.size()) return 0;
    using Limits = std::numeric_limits<Int>;
    if (negative) {
        // The negative side reaches one further than the positive. For 32 bits this is 2147483648,
        // which has no positive Int form, so that magnitude returns the minimum directly instead
        // of being cast and negated.
        const unsigned long long most = static_cast<unsigned long long>(Limits::max()) + 1;
        if (magnitude > most) return 0;
        return magnitude == most ? Limits::min() : -static_cast<Int>(magnitude);
    }
    if (magnitude > static_cast<unsigned long long>(Limits::max())) return 0;
    return static_cast<Int>(magnitude);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string secondToString(float seconds) {
    // Whole milliseconds, rounded half away from zero; a non-number reads as no time at all and
    // absurd spans are capped so the arithmetic below cannot overflow.
    double ms = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds) * 1000.0;
    constexpr double cap = 9.0e15;
    if (ms > cap) ms = cap;
    if (ms < -cap) ms = -cap;
    // The cast truncates toward zero, so half a unit is added away from zero first. 59.9996
    // seconds becomes 60000 ms and reads "01:00", not "00:59".
    const long long totalMs = static_cast<long long>(ms + (ms >= 0 ? 0.5 : -0.5));
    const long long totalSeconds = totalMs / 1000;
    // For 3725.5 seconds, totalSeconds is 3725, giving 1 hour, 2 minutes and 5 seconds:
    // "01:02:05". Hours are not wrapped at 24.
    const long long hours = totalSeconds / 3600;
    const long long minutes = totalSeconds / 60 % 60;
    const long long secs = totalSeconds % 60;
    std::string out;
    if (hours != 0) {
        AppendD2(out, hours);
        out.push_back(':');
    }
    AppendD2(out, minutes);
    out.push_back(':');
    AppendD2(out, secs);
    return out;
}

engine::Color parseColor(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    // Tested after the "#", so "#0x" loses both prefixes. Only a lower-case x counts; "0X" stays
    // and fails the later checks.
    if (text.starts_with("0x")) text.remove_prefix(2);
    if (text.size() != 6 && text.size() != 8) return engine::Color{};
    // Alpha starts at 255, which a six-digit text leaves untouched because the loop then fills
    // three bytes only.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 < text.size(); ++i) {
        const int hi = HexDigit(text[i * 2]);
        const int lo = HexDigit(text[i * 2 + 1]);
        if (hi < 0 || lo < 0) return engine::Color{};
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return engine::Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

namespace {

// For "-1,234.5e2" the sign is set aside, clean becomes "1234.5e2", and the result is -123450.
template <class Real>
Real ParseReal(std::string_view text) {
    std::string_view s = Trim(text);
    // Rebuild the number without sign and separators, checking its shape on the way:
    // digits[,digits...][.digits][(e|E)[sign]digits], at least one digit before the exponent.
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    std::string clean;
    clean.reserve(s.size());
    std::size_t i = 0;
    bool digits = false;
    // Commas are dropped once a digit has been seen, without checking group lengths: "1,23" reads
    // as 123, while ",5" gives 0.
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            clean.push_back(s[i]);
            digits = true;
        } else if (s[i] == ',' && digits) {
            // thousands separator
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == '.') {
        clean.push_back('.');
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            clean.push_back(s[i]);
            digits = true;
        }
    }
    // A digit on either side of the point is enough, so ".5" and "5." pass and "." does not.
    if (!digits) return Real(0);
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        clean.push_back('e');
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean.push_back(s[i++]);
        if (i == s.size() || !IsDigit(s[i])) return Real(0);
        for (; i < s.size() && IsDigit(s[i]); ++i) clean.push_back(s[i]);
    }
    if (i != s.size()) return Real(0);
    Real value = 0;
    const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // A magnitude too large or too small for Real is reported through ec and also gives 0.
    if (ec != std::errc{} || end != clean.data() + clean.size() || !std::isfinite(value)) return Real(0);
    return negative ? -value : value;
}

}  // namespace

float parseFloat(std::string_view text) { return ParseReal<float>(text); }
double parseDouble(std::string_view text) { return ParseReal<double>(text); }

std::int32_t parseInt(std::string_view text) {
    return ParseInteger<std::int32_t>(text);
}
std::int64_t parseLong(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}

}  // namespace FuncStr
