#pragma once
// Play counts per period of the current span: the months of this year (12 periods), the days of
// this week (7, from Monday) or the days of this month (any other count).
// Nothing in the game uses it yet.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/MonoHelper.h"

class PlayedTimesModel {
public:
    int previousValue = 0;
    std::vector<int> currentValues;
    // The span's first day as date-and-time text, "MM/dd/yyyy HH:mm:ss".
    std::string startDateOfCurrentValues;

    PlayedTimesModel(int count, int previous, const MonoHelper::TodaySource& today = MonoHelper::TodaySource(MonoHelper::LocalToday));

    int GetSumValues() const;
    // The start text read back, time of day dropped; none when the text is not a date.
    std::optional<std::chrono::year_month_day> GetStartDateOfCurrentValues() const;

    static std::string DateTimeText(std::chrono::year_month_day day);
};
