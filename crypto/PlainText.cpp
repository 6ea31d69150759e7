#include "crypto/PlainText.h"

#include <charconv>
#include <cmath>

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

// The length (1 to 4) of the well-formed UTF-8 sequence at p, or 0 when it is malformed (a stray
// byte, cut short by end, overlong, a surrogate, past U+10FFFF); p < end. The second byte's range
// depends on the first, as in the Unicode standard's table of well-formed sequences. Kept here
// because crypto stands on OpenSSL alone.
int SequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char b0 = p[0];
    if (b0 < 0x80) return 1;
    int len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (end - p < len || p[1] < lo || p[1] > hi) return 0;
    for (int k = 2; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
    }
    return len;
}

}  // namespace

std::string AsciiOf(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const int len = SequenceLength(p, end);
        out.push_back(len == 1 ? static_cast<char>(*p) : '?');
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
