/*
 * Turns text, flags and numbers into fixed plain forms without keeping state; both floating-point
 * overloads share one template that works in the caller's own type.
 */
#include "crypto/PlainText.h"

#include <charconv>
#include <cmath>

#include "toolkit/Utf8.h"

namespace Net::Halvard::Core::Security::detail {

namespace {

template <class T>
std::string FloatingText(T v) {
    // Caught first because to_chars would spell these values "nan" and "inf".
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace

std::string AsciiOf(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        char32_t c = 0;
        const int len = Utf8::Decode(p, end, c);
        out.push_back(len == 1 ? static_cast<char>(c) : '?');
        // A multi-byte character yields one '?', and a length of 0 or less still advances one
        // byte, so the loop ends.
        p += len > 0 ? len : 1;
    }
    return out;
}

const char* BoolText(bool v) {
    return v ? "True" : "False";
}

std::string NumberText(std::int64_t v) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string NumberText(double v) {
    return FloatingText(v);
}
// Not widened to double: 0.1f gives "0.1", where its double value would give
// "0.10000000149011612".
std::string NumberText(float v) {
    return FloatingText(v);
}

std::int32_t TextHash(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

}  // namespace Net::Halvard::Core::Security::detail
