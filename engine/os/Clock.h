#pragma once

#include <chrono>
#include <optional>

namespace engine {

// Local calendar date and time of day.
struct DateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 4;  // 0 = Sunday
    int dayOfYear = 1;  // 1..366
};

// The real-time clock and calendar; tests pin "now".
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    static void SetNow(std::optional<TimePoint> fixed);  // none: the system clock again
    static void Advance(std::chrono::system_clock::duration d);  // moves a pinned clock on
    static DateTime LocalNow();
    static DateTime ToLocal(TimePoint t);
    static TimePoint FromLocal(const DateTime& d);
    static int64_t UnixSeconds();
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);
};

}  // namespace engine
