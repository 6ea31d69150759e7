/*
 * Converts text between UTF-8 and UTF-16 little-endian, and bytes to and from Base64, with
 * std::string as the byte container throughout. The UTF-16 conversions go one code point at a time
 * through Utf8::Decode and Utf8::Encode, and replace malformed input with U+FFFD instead of
 * failing. Base64 works on groups of three bytes held in one 24-bit value, and only its decoder
 * can report failure. The functions share no mutable state.
 */
#include "toolkit/TextEncoding.h"

#include <cstdint>

#include "toolkit/Utf8.h"

namespace text_encoding {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void PutUnit(std::string& out, std::uint16_t u) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>(u >> 8));
}

void PutUtf8(std::string& out, char32_t c) {
    char bytes[4];
    out.append(bytes, Utf8::Encode(c, bytes));
}

// Decodes one code point at s[i], advancing i; malformed input gives U+FFFD and skips one byte.
char32_t NextUtf8(std::string_view s, std::size_t& i) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    char32_t c;
    const int len = Utf8::Decode(p + i, p + s.size(), c);
    // At least one byte is consumed on every call, so a caller's loop ends even on malformed
    // input. Call this only while i is below s.size(), since Decode reads its first byte
    // unchecked.
    i += len == 0 ? 1 : static_cast<std::size_t>(len);
    return len == 0 ? kReplacement : c;
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Utf8ToUtf16Le(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 2);
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = NextUtf8(utf8, i);
        if (c >= 0x10000) {
            // Past the 16-bit range a surrogate pair is needed: U+1F600 leaves v = 0xF600, whose
            // top ten bits 0x3D give 0xD83D and low ten bits 0x200 give 0xDE00.
            const char32_t v = c - 0x10000;
            PutUnit(out, static_cast<std::uint16_t>(0xD800 + (v >> 10)));
            PutUnit(out, static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            PutUnit(out, static_cast<std::uint16_t>(c));
        }
    }
    return out;
}

std::string Utf16LeToUtf8(std::string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    const std::size_t units = utf16.size() / 2;
    auto unit = [&](std::size_t k) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(utf16[2 * k]) |
                                          (static_cast<unsigned char>(utf16[2 * k + 1]) << 8));
    };
    for (std::size_t k = 0; k < units; ++k) {
        const std::uint16_t u = unit(k);
        // The k + 1 < units test must stay ahead of the unit(k + 1) reads, which would otherwise
        // run past the end when a high surrogate comes last.
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
            PutUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (unit(k + 1) - 0xDC00));
            ++k;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            PutUtf8(out, kReplacement);
        } else {
            PutUtf8(out, u);
        }
    }
    if (utf16.size() % 2 != 0) PutUtf8(out, kReplacement);
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        // A short group leaves its missing bytes zero: "Ma" gives v = 0x4D6100, hence the indices
        // 19, 22 and 4 and the text TWE=.
        std::uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (n > 1) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (n > 2) v |= static_cast<unsigned char>(bytes[i + 2]);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(n > 1 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back(n > 2 ? kAlphabet[v & 63] : '=');
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    std::string chars;
    chars.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        chars.push_back(c);
    }
    if (chars.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(chars.size() / 4 * 3);
    for (std::size_t i = 0; i < chars.size(); i += 4) {
        const bool last = i + 4 == chars.size();
        int pad = 0;
        if (last && chars[i + 3] == '=') pad = chars[i + 2] == '=' ? 2 : 1;
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) {
            // Only the trailing pad positions of the last group count as zero; an '=' elsewhere
            // gets -1 from Base64Value and fails the whole decode, as in AB=C.
            const int d = k >= 4 - pad ? 0 : Base64Value(chars[i + k]);
            if (d < 0) return std::nullopt;
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        out.push_back(static_cast<char>((v >> 16) & 0xFF));
        if (pad < 2) out.push_back(static_cast<char>((v >> 8) & 0xFF));
        if (pad < 1) out.push_back(static_cast<char>(v & 0xFF));
    }
    return out;
}

}  // namespace text_encoding
