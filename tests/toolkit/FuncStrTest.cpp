/*
 * Runs the text helpers over tables of inputs and expected results: seconds to clock text, hex
 * text to a colour, and text to whole or fractional numbers. Bad input must not throw. A colour
 * that cannot be read becomes white and a number becomes 0, so the result alone does not tell a
 * failed parse from a real zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "toolkit/FuncStr.h"

namespace {

using engine::Color;

TEST(SecondToString, Table) {
    // 59.4 loses its fraction while 59.9996 becomes a full minute, so neither plain truncation nor
    // rounding to the nearest second would pass. Hours appear from 3600 on and do not wrap at a
    // day: 90061 is 25 * 3600 + 60 + 1.
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {0, "00:00"},        {59.4f, "00:59"},      {59.9996f, "01:00"}, {754, "12:34"},
        {3599, "59:59"},     {3600, "01:00:00"},    {86399, "23:59:59"}, {86400, "24:00:00"},
        {90061, "25:01:01"}, {360000, "100:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(FuncStr::secondToString(c.seconds), c.text) << c.seconds;
}

TEST(SecondToString, NonNumbersAndHugeValuesDoNotCrash) {
    EXPECT_EQ(FuncStr::secondToString(std::numeric_limits<float>::quiet_NaN()), "00:00");
    // For infinite and huge values the exact text is left open; only an empty result is wrong.
    EXPECT_FALSE(FuncStr::secondToString(std::numeric_limits<float>::infinity()).empty());
    EXPECT_FALSE(FuncStr::secondToString(-std::numeric_limits<float>::max()).empty());
}

TEST(ParseColor, Table) {
    const Color yellow = Color::FromBytes(255, 228, 0);
    const Color white{};
    // After the prefix there must be exactly 6 or 8 hex digits; the last pair of 8 is alpha, so 44
    // gives 68.
    struct Case {
        const char* text;
        Color color;
    } cases[] = {
        {"FFE400", yellow},
        {"#FFE400", yellow},
        {"0xFFE400", yellow},
        {"#0xffe400", yellow},
        {"#0x11223344", Color::FromBytes(0x11, 0x22, 0x33, 68)},
        {"356EB6", Color::FromBytes(0x35, 0x6E, 0xB6)},
        {"FFE40", white},
        {"", white},
        {"FFE4000", white},
        {"GGE400", white},     // not hex: falls back instead of raising
        {"0x#FFE400", white},  // only "#" then "0x" are dropped, in that order
    };
    for (const Case& c : cases) EXPECT_EQ(FuncStr::parseColor(c.text), c.color) << c.text;
}

TEST(ParseInt, Table) {
    // Outer whitespace and one leading sign are accepted, and everything else must be a digit. One
    // past the maximum gives 0 instead of wrapping or clamping.
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {" -7 ", -7},
        {"42", 42},
        {"+5", 5},
        {"\t9\n", 9},
        {"12a", 0},
        {"", 0},
        {"-", 0},
        {"- 5", 0},
        {"1,000", 0},
        {"1.5", 0},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", 0},
        {"0x10", 0},
        {"--1", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FuncStr::parseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseLong, Range) {
    EXPECT_EQ(FuncStr::parseLong("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(FuncStr::parseLong("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(FuncStr::parseLong("9223372036854775808"), 0);
    EXPECT_EQ(FuncStr::parseLong(" 123456789012 "), 123456789012LL);
}

TEST(ParseFloat, Table) {
    // Commas are accepted as separators only between digits before the decimal point, so "1,234.5"
    // works but ",5" and "1.5,0" do not. A value too large for a float gives 0, not infinity.
    struct Case {
        const char* text;
        float value;
    } cases[] = {
        {"1.5", 1.5f},
        {" -2.25 ", -2.25f},
        {"1,234.5", 1234.5f},
        {"1e3", 1000.0f},
        {"2.5E-1", 0.25f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"+3", 3.0f},
        {"abc", 0},
        {"1.2.3", 0},
        {"", 0},
        {".", 0},
        {"1e", 0},
        {",5", 0},
        {"1.5,0", 0},
        {"NaN", 0},
        {"Infinity", 0},
        {"inf", 0},
        {"1e999", 0},
        {"0x1p3", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FuncStr::parseFloat(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
