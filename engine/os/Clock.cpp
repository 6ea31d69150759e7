/*
 * Supplies the current time, from the system clock or a pinned instant, and converts between
 * instants and local calendar fields. LocalNow and UnixSeconds both go through Now, so one pin
 * governs them together.
 */
#include "engine/os/Clock.h"

#include <ctime>

namespace engine {
namespace {
std::optional<Clock::TimePoint> g_fixed;
}

Clock::TimePoint Clock::Now() { return g_fixed ? *g_fixed : std::chrono::system_clock::now(); }
void Clock::SetNow(std::optional<TimePoint> fixed) { g_fixed = fixed; }
void Clock::Advance(std::chrono::system_clock::duration d) {
    if (g_fixed) *g_fixed += d;
}

DateTime Clock::ToLocal(TimePoint t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    // tm counts years from 1900 and months and year days from 0: 1 March 2024 arrives as 124, 2
    // and 60, and leaves as 2024, 3 and 61.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_wday, tm.tm_yday + 1};
}

DateTime Clock::LocalNow() { return ToLocal(Now()); }

Clock::TimePoint Clock::FromLocal(const DateTime& d) {
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = d.hour;
    tm.tm_min = d.minute;
    tm.tm_sec = d.second;
    // Negative, so that mktime itself works out whether summer time applies on that date.
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

int64_t Clock::UnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

bool Clock::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int Clock::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

}  // namespace engine
