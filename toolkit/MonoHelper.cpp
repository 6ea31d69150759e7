#include "toolkit/MonoHelper.h"

#include <openssl/rand.h>

#include <ctime>
#include <random>
#include <string>

namespace MonoHelper {

std::uint8_t CryptoByte() {
    unsigned char b = 0;
    if (RAND_bytes(&b, 1) == 1) return b;
    // The system generator failing is next to impossible; a deal must still be dealt.
    static thread_local std::random_device fallback;
    return static_cast<std::uint8_t>(fallback());
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the hex byte at text[at], text[at+1]; false on a non-hex digit.
bool HexByte(std::string_view text, std::size_t at, std::uint8_t& out) {
    const int hi = HexDigit(text[at]);
    const int lo = HexDigit(text[at + 1]);
    if (hi < 0 || lo < 0) return false;
    out = static_cast<std::uint8_t>(hi * 16 + lo);
    return true;
}

// One left-to-right pass, like a plain string replace: "00xx" keeps the "0x" it leaves behind.
std::string RemoveAll(std::string_view text, std::string_view what) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, what.size()) == what) {
            i += what.size();
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

}  // namespace

engine::Color HexToColor(std::string_view hex) {
    const std::string s = RemoveAll(RemoveAll(hex, "0x"), "#");
    if (s.size() < 6) return engine::Color{};
    std::uint8_t r, g, b, a = 255;
    if (!HexByte(s, 0, r) || !HexByte(s, 2, g) || !HexByte(s, 4, b)) return engine::Color{};
    if (s.size() == 8 && !HexByte(s, 6, a)) return engine::Color{};
    return engine::Color::FromBytes(r, g, b, a);
}

std::chrono::year_month_day LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::year{local.tm_year + 1900} /
           std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
           std::chrono::day{static_cast<unsigned>(local.tm_mday)};
}

std::chrono::year_month_day FirstDateOfWeek(const TodaySource& today) {
    const std::chrono::sys_days day{today()};
    const unsigned weekday = std::chrono::weekday{day}.c_encoding();  // Sunday 0 .. Saturday 6
    const int back = weekday == 0 ? 6 : static_cast<int>(weekday) - 1;
    return std::chrono::year_month_day{day - std::chrono::days{back}};
}

}  // namespace MonoHelper
