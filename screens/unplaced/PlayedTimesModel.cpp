/*
 * Sets up zeroed counters for a span and stores the span's first day as text, which
 * GetStartDateOfCurrentValues parses back.
 */
#include "screens/unplaced/PlayedTimesModel.h"

#include <charconv>
#include <cstdio>
#include <numeric>

// A negative count gives no counters and still takes the month branch. For Friday 17 May 2024,
// count 12 starts at 01/01/2024, 7 at 05/13/2024 and 31 at 05/01/2024.
PlayedTimesModel::PlayedTimesModel(int count, int previous, const MonoHelper::TodaySource& today)
    : previousValue(previous), currentValues(static_cast<size_t>(count > 0 ? count : 0), 0) {
    using namespace std::chrono;
    year_month_day start;
    if (count == 12) {
        const year_month_day now = today();
        start = now.year() / January / 1;
    } else if (count == 7) {
        start = MonoHelper::FirstDateOfWeek(today);
    } else {
        const year_month_day now = today();
        start = now.year() / now.month() / 1;
    }
    startDateOfCurrentValues = DateTimeText(start);
}

int PlayedTimesModel::GetSumValues() const { return std::accumulate(currentValues.begin(), currentValues.end(), 0); }

std::string PlayedTimesModel::DateTimeText(std::chrono::year_month_day day) {
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d 00:00:00", static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()), static_cast<int>(day.year()));
    return text;
}

std::optional<std::chrono::year_month_day> PlayedTimesModel::GetStartDateOfCurrentValues() const {
    const std::string& s = startDateOfCurrentValues;
    int field[3] = {};
    const char* p = s.data();
    const char* end = s.data() + s.size();
    for (int i = 0; i < 3; ++i) {
        // Parsing stops at the first non-digit, so the year ends at the space and the time is
        // never read.
        auto [next, ec] = std::from_chars(p, end, field[i]);
        if (ec != std::errc{}) return std::nullopt;
        p = next;
        if (i < 2) {
            if (p == end || *p != '/') return std::nullopt;
            ++p;
        }
    }
    using namespace std::chrono;
    // The text runs month, day, year, hence the index order. ok() turns down dates such as 02/30.
    const year_month_day day{year{field[2]}, month{static_cast<unsigned>(field[0])}, std::chrono::day{static_cast<unsigned>(field[1])}};
    if (!day.ok()) return std::nullopt;
    return day;
}
