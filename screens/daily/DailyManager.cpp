/*
 * Lays out one month of the challenge calendar and keeps the won-day marks in the preferences.
 * Start, ShowDailyChallenge and the arrows all go through GetDayInMonth, which sets the banner and
 * then has CheckFirstDayInMonth bind the cells. Each cell looks up its own mark through IsDayWon
 * and adds to startInMonth, so the count is complete only after the whole grid has been walked.
 * The static functions at the end work on the home screen's flag and the stored marks and need no
 * calendar.
 */
#include "screens/daily/DailyManager.h"

#include <array>
#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/Clock.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/daily/DayManager.h"
#include "screens/common/ScreenSound.h"

std::string MonthName(int month) {
    static constexpr std::array<const char*, 12> kNames = {"January", "February", "March",     "April",
                                                           "May",     "June",     "July",      "August",
                                                           "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? kNames[month - 1] : "";
}

namespace {
// Weekday of day 1 of the month, Sunday 0.
int FirstWeekday(int year, int month) {
    using namespace std::chrono;
    // The month must be 1 to 12, which GetDayInMonth has checked before the layout starts. January
    // 2025 gives 3, since its first day was a Wednesday.
    const year_month_day first{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)}, day{1}};
    return static_cast<int>(weekday{sys_days{first}}.c_encoding());
}
}  // namespace

void DailyManager::Awake() {
    Singleton<DailyManager>::Awake();
    // This has to run before Start: with currentMonth still 0, GetDayInMonth would return without
    // laying anything out.
    const engine::DateTime now = engine::Clock::LocalNow();
    currentYear = now.year;
    currentMonth = now.month;
}

void DailyManager::Start() {
    if (buttonLeft) buttonLeft->onClick.AddListener([this] { PreviousMonth(); });
    if (buttonRight) buttonRight->onClick.AddListener([this] { NextMonth(); });
    GetDayInMonth(currentMonth);
}

void DailyManager::ShowDailyChallenge() {
    if (mainCanvas) {
        mainCanvas->interactable = true;
        mainCanvas->blocksRaycasts = true;
        mainCanvas->alpha = 1;
    }
    GetDayInMonth(currentMonth);
}

void DailyManager::NextMonth() {
    PlayScreenSound(&Sounds::Btn_Clicked);
    // December steps into January of the next year.
    if (currentMonth >= 12) {
        currentMonth = 1;
        ++currentYear;
    } else {
        ++currentMonth;
    }
    GetDayInMonth(currentMonth);
}

void DailyManager::PreviousMonth() {
    PlayScreenSound(&Sounds::Btn_Clicked);
    if (currentMonth <= 1) {
        currentMonth = 12;
        --currentYear;
    } else {
        --currentMonth;
    }
    GetDayInMonth(currentMonth);
}

void DailyManager::UpdateStarInMonth() {
    if (!txtStarInMonth) return;
    txtStarInMonth->text = "Star in month: " + std::to_string(startInMonth) + " / " +
                           std::to_string(engine::Clock::DaysInMonth(currentYear, currentMonth));
}

void DailyManager::GetDayInMonth(int m) {
    // A month out of range changes nothing, so the banner and the cells keep what they showed.
    if (m < 1 || m > 12) return;
    // A picture list shorter than the month number leaves the previous picture in place.
    if (imgMonth && m - 1 < static_cast<int>(listimagemonth.size())) imgMonth->sprite = listimagemonth[m - 1];
    // The year too: the arrows step across years.
    if (txtMonth) txtMonth->text = MonthName(m) + " " + std::to_string(currentYear);
    CheckFirstDayInMonth(m);
}

void DailyManager::CheckFirstDayInMonth(int m) {
    // Each won cell adds one to this count in InitDay, so it must be back at zero before the cells
    // are bound.
    startInMonth = 0;
    // Cells hidden or dimmed for the last month are made visible first. InitDay sets neither the
    // alpha nor the raycast flag, so without this pass they would stay that way.
    for (auto& cell : listdays)
        if (cell) cell->Show();
    const int w = FirstWeekday(currentYear, m);
    const int length = engine::Clock::DaysInMonth(currentYear, m);
    const engine::DateTime today = engine::Clock::LocalNow();
    // Months are compared as one running number: December 2025 is 24312 and January 2026 is 24313,
    // so the turn of the year needs no special case.
    const bool laterMonth = currentYear * 12 + m > today.year * 12 + today.month;

    bool started = false;
    int d = 0;
    for (auto& ref : listdays) {
        DayManager* cell = ref.Get();
        if (!cell) continue;
        // Day 1 lands on the first cell whose weekday matches, and from there the days follow the
        // list order. In a Sunday-first grid a month starting on Wednesday (3) hides three cells,
        // and its 31st day falls in the 34th. A missing cell is skipped without using up a day.
        if (!started && static_cast<int>(cell->dayOfWeek) == w) started = true;
        if (!started) {
            cell->Hide();
            continue;
        }
        ++d;
        if (d > length) {
            cell->Hide();
            continue;
        }
        cell->InitDay(d, m, currentYear);
        // This must follow InitDay, which makes a day not yet won interactable again and itself
        // dims only the later days of the present month.
        if (laterMonth) cell->DayInvisible();
    }
    if (started) UpdateStarInMonth();
}

void DailyManager::AddDayComponent() {
    listdays.clear();
    if (!panelDay) return;
    for (DayManager* cell : panelDay->GetComponentsInChildren<DayManager>(true)) listdays.push_back(cell);
}

void DailyManager::Test() {
    const engine::DateTime now = engine::Clock::LocalNow();
    if (txtMonth) txtMonth->text = MonthName(now.month);
    // Logs twelve month names going back from the present one. The 24 keeps the left side of the
    // remainder from going negative: in January with i = 11 it is 13, which gives 2, February.
    for (int i = 0; i < 12; ++i) engine::Log::Info(MonthName((now.month - 1 - i + 24) % 12 + 1));
    engine::Log::Info(std::to_string(engine::Clock::DaysInMonth(2020, now.month)));
}

std::string DailyManager::DayKey(int year, int month, int day) {
    auto two = [](int n) { return (n >= 0 && n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(year) + two(month) + two(day);
}

std::string DailyManager::OldDayKey(int year, int month, int day) {
    return std::to_string(year) + std::to_string(month) + std::to_string(day);
}

bool DailyManager::IsDayWon(int year, int month, int day) {
    const engine::Prefs& prefs = engine::Prefs::Current();
    if (prefs.GetInt(DayKey(year, month, day), 0) == 1) return true;
    // Marks written before the padded key. One of 11 to 19 or 21 to 29 January and 1 to 9
    // November or December of the same year shares its old key with the other; which of the two
    // was won cannot be told, so such a mark keeps showing on both, as it always has.
    return prefs.GetInt(OldDayKey(year, month, day), 0) == 1;
}

bool DailyManager::CompleteDailyChallenge(HomeNavigation& home) {
    std::string key;
    if (!home.DailyChallenge(&key)) return false;
    // The flag is taken down before the key is looked at, so a game without a key does not stay
    // flagged as a daily one.
    home.SetDailyChallenge(false, key);
    if (key.empty()) {
        engine::Log::Error("daily challenge won without a day key: no day marked");
        // True here says only that the game was a daily challenge, not that a day was marked.
        return true;
    }
    engine::Prefs::Current().SetInt(key, 1);
    // A mark kept in memory only would be lost if the app is closed before the next save.
    engine::Prefs::Current().Save();
    return true;
}

void DailyManager::LeaveDailyChallenge(HomeNavigation& home) {
    if (home.DailyChallenge(nullptr)) home.SetDailyChallenge(false, {});
}
