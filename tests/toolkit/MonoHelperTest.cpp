/*
 * Checks two helpers: one turns hex text into a colour, with white for input it cannot read, and
 * the other finds the Monday that starts a week. The week test passes in a function that supplies
 * today's date, so fixed days can be checked; a second test uses the real clock.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "toolkit/MonoHelper.h"

namespace {

using namespace std::chrono;
using engine::Color;

TEST(HexToColor, Table) {
    const Color white{};
    // Prefixes are removed before the length is checked: "FF0x00#00" becomes FF0000, which is red.
    // A bad alpha pair, as in "112233ZZ", turns the whole colour white.
    struct Case {
        const char* text;
        Color color;
    } cases[] = {
        {"FFE400", Color::FromBytes(255, 228, 0)},
        {"050505", Color::FromBytes(5, 5, 5)},
        {"0x#FFE400", Color::FromBytes(255, 228, 0)},  // "0x" and "#" go wherever they are
        {"FF0x00#00", Color::FromBytes(255, 0, 0)},
        {"11223344", Color::FromBytes(0x11, 0x22, 0x33, 0x44)},
        {"112233445", Color::FromBytes(0x11, 0x22, 0x33)},  // alpha only at exactly 8
        {"1122334", Color::FromBytes(0x11, 0x22, 0x33)},
        {"FFE40", white},  // too short: fallback, no crash
        {"", white},
        {"ZZE400", white},
        {"112233ZZ", white},
    };
    for (const Case& c : cases) EXPECT_EQ(MonoHelper::HexToColor(c.text), c.color) << c.text;
}

TEST(FirstDateOfWeek, GoesBackToMonday) {
    struct Case {
        year_month_day today, monday;
    } cases[] = {
        {2024y / June / 3, 2024y / June / 3},        // Monday
        {2024y / June / 5, 2024y / June / 3},        // Wednesday
        {2024y / June / 8, 2024y / June / 3},        // Saturday
        {2024y / June / 9, 2024y / June / 3},        // Sunday: six days back
        {2024y / March / 2, 2024y / February / 26},  // across a leap February
        {2025y / January / 1, 2024y / December / 30},
    };
    for (const Case& c : cases) {
        // The lambda stands in for the clock. Sunday closes the week, so June 9 goes back to June
        // 3 and not on to June 10.
        EXPECT_EQ(MonoHelper::FirstDateOfWeek([&] { return c.today; }), c.monday);
    }
}

TEST(FirstDateOfWeek, DefaultIsThisWeek) {
    const year_month_day monday = MonoHelper::FirstDateOfWeek();
    EXPECT_EQ(weekday{sys_days{monday}}, Monday);
    // The distance is 0 on a Monday and 6 on a Sunday; anything else means the wrong week.
    const auto days = sys_days{MonoHelper::LocalToday()} - sys_days{monday};
    EXPECT_TRUE(days.count() >= 0 && days.count() <= 6);
}

}  // namespace
