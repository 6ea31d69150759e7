/*
 * Checks the daily calendar from its stored marks up to the daily game it starts. The DayKey tests
 * need no screen: they cover how a date becomes a key and which days a stored key marks as won.
 * DailyCalendar builds the real calendar under a pinned clock and reads its cells, arrows and star
 * counter, while DailyFlag adds a home screen and preferences on disk to follow a day from click
 * to win. The current preferences and the clock are shared by the whole program, so they are set
 * before the calendar is built and reset afterwards.
 */
#include <array>
#include <string>
#include <vector>

#include "app/scenes/LevelPanels.h"
#include "app/scenes/Navigation.h"
#include "engine/os/Clock.h"
#include "engine/store/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/daily/DailyManager.h"
#include "screens/daily/DayManager.h"
#include "screens/home/HomeScene.h"
#include "screens/home/HomeScreenNavigation.h"
#include "tests/engine/store/TempDir.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

TEST(DayKey, IsTheYearThenMonthAndDayInTwoDigits) {
    struct Case {
        int y, m, d;
        const char* key;
    };
    // The pair 11 January and 1 November shows why two digits matter: they give 20250111 and
    // 20251101, but without the zeros both would be 2025111.
    for (const Case& c :
         {Case{2025, 3, 7, "20250307"}, Case{2025, 12, 31, "20251231"}, Case{2025, 1, 11, "20250111"},
          Case{2025, 11, 1, "20251101"}, Case{2024, 2, 29, "20240229"}})
        EXPECT_EQ(DailyManager::DayKey(c.y, c.m, c.d), c.key) << c.y << "-" << c.m << "-" << c.d;
}

// Marks stored under the old key (no leading zeros) still show; the one old key two days share
// shows on both, as it always did, while a new win marks its own day only.
TEST(DayKey, OldMarksReadAsTheyDidAndNewWinsMarkOneDay) {
    struct Case {
        const char* name;
        const char* stored;
        std::vector<std::array<int, 3>> won;  // (year, month, day) of every day of 2025 shown won
    };
    const Case cases[] = {
        {"old key of 7 March", "202537", {{2025, 3, 7}}},
        {"old key of 25 December, the same as the new", "20251225", {{2025, 12, 25}}},
        {"old key of 10 January", "2025110", {{2025, 1, 10}}},
        {"old key of 1 October", "2025101", {{2025, 10, 1}}},
        {"old key 11 January and 1 November share", "2025111", {{2025, 1, 11}, {2025, 11, 1}}},
        {"old key 21 January and 1 December share", "2025121", {{2025, 1, 21}, {2025, 12, 1}}},
        {"new key of 11 January", "20250111", {{2025, 1, 11}}},
        {"new key of 1 November", "20251101", {{2025, 11, 1}}},
    };
    for (const Case& c : cases) {
        // A new, empty store for each case, so no mark carries over. It is removed as the current
        // one at the end of the pass, before it goes out of scope.
        Prefs prefs;
        Prefs::SetCurrent(&prefs);
        prefs.SetInt(c.stored, 1);
        std::vector<std::array<int, 3>> won;
        // Scanning the whole year also catches days that should not be marked. Days are collected
        // in calendar order, so the expected lists must be in that order too.
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= Clock::DaysInMonth(2025, m); ++d)
                if (DailyManager::IsDayWon(2025, m, d)) won.push_back({2025, m, d});
        EXPECT_EQ(won, c.won) << c.name;
        Prefs::SetCurrent(nullptr);
    }
}

// The calendar as the home screen builds it, with today pinned to 7 March 2025 (a Friday; the
// month starts on a Saturday and needs six rows).
class DailyCalendar : public UiFixture {
protected:
    void SetUp() override {
        Prefs::SetCurrent(&prefs);
        Clock::SetNow(Clock::FromLocal(DateTime{2025, 3, 7, 12, 0, 0}));
    }
    void TearDown() override {
        Clock::SetNow(std::nullopt);
        Prefs::SetCurrent(nullptr);
    }
    // Marks and any other date must be set before this call, because showing the calendar at the
    // end fills the cells from them.
    void Build() {
        BuildDailyCalendar(MakeCanvas());
        Step();
        calendar = DailyManager::Instance();
        ASSERT_NE(calendar, nullptr);
        calendar->ShowDailyChallenge();
    }
    // Takes the place in the grid, hidden cells included, whereas Day looks a cell up by its date.
    DayManager& At(int i) { return *calendar->listdays[i]; }
    // The cell showing `day`, or null.
    DayManager* Day(int day) {
        for (auto& c : calendar->listdays)
            if (c->IsShown() && c->day == day) return c.Get();
        return nullptr;
    }
    std::string Counter() { return calendar->txtStarInMonth->text; }

    Prefs prefs;
    DailyManager* calendar = nullptr;
};

TEST_F(DailyCalendar, LaysOutTheMonthFromItsFirstWeekday) {
    Build();
    EXPECT_EQ(calendar->txtMonth->text, "March 2025");
    EXPECT_EQ(calendar->mainCanvas->alpha, 1.0f);
    // The weeks start on Sunday, so a month that begins on a Saturday leaves cells 0 to 5 empty.
    // Day d is then in cell d + 5: the 1st in cell 6 and the 31st in cell 36, with 37 to 41 left
    // over of the 42.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(At(i).IsShown()) << "leading cell " << i;
    EXPECT_TRUE(At(6).IsShown());
    EXPECT_EQ(At(6).day, 1);
    EXPECT_EQ(At(6).textDay->text, "1");
    EXPECT_EQ(At(36).day, 31);
    for (int i = 37; i < 42; ++i) EXPECT_FALSE(At(i).IsShown()) << "trailing cell " << i;
    EXPECT_EQ(Counter(), "Star in month: 0 / 31");
}

TEST_F(DailyCalendar, DaysAfterTodayShowButCannotBePlayed) {
    Build();
    for (int d = 1; d <= 31; ++d) {
        DayManager* cell = Day(d);
        ASSERT_NE(cell, nullptr) << d;
        // Today itself can still be played; the 8th is the first closed day.
        EXPECT_EQ(cell->IsPlayable(), d <= 7) << "day " << d;
        EXPECT_EQ(cell->objectToday->activeSelf(), d == 7) << "day " << d;
    }
}

TEST_F(DailyCalendar, AWonDayShowsItsCupAndCounts) {
    // An old-style key: 2025, 3 and 5 without zeros, for 5 March. A won day swaps its number for
    // the cup and cannot be played again.
    prefs.SetInt("202535", 1);
    prefs.SetInt("202536", 2);  // only 1 is a win
    Build();
    DayManager* won = Day(5);
    ASSERT_NE(won, nullptr);
    EXPECT_TRUE(won->HasCup());
    EXPECT_FALSE(won->textDay->gameObject().activeSelf());
    EXPECT_FALSE(won->IsPlayable());
    EXPECT_FALSE(Day(6)->HasCup());
    EXPECT_TRUE(Day(6)->IsPlayable());
    EXPECT_EQ(Counter(), "Star in month: 1 / 31");
}

TEST_F(DailyCalendar, ArrowsStepBackAcrossTheTurnOfTheYear) {
    prefs.SetInt("2025111", 1);  // 11 January and 1 November share this key
    prefs.SetInt("20241224", 1);
    Build();
    calendar->buttonLeft->Press();
    calendar->buttonLeft->Press();
    EXPECT_EQ(calendar->txtMonth->text, "January 2025");
    EXPECT_TRUE(Day(11)->HasCup());
    EXPECT_TRUE(Day(12)->IsPlayable()) << "every unwon day of an earlier month plays";
    EXPECT_EQ(Counter(), "Star in month: 1 / 31");

    calendar->buttonLeft->Press();
    EXPECT_EQ(calendar->txtMonth->text, "December 2024");
    EXPECT_EQ(calendar->currentYear, 2024);
    EXPECT_TRUE(Day(24)->HasCup()) << "the marks of that year";
    for (int d = 1; d <= 31; ++d) {
        if (d == 24) continue;
        EXPECT_TRUE(Day(d)->IsPlayable()) << "an earlier month, day " << d;
    }
    EXPECT_EQ(Counter(), "Star in month: 1 / 31");

    // Three steps from December 2024 pass January and February and return to March 2025, where the
    // limit of today must apply again.
    for (int i = 0; i < 3; ++i) calendar->buttonRight->Press();
    EXPECT_EQ(calendar->txtMonth->text, "March 2025");
    EXPECT_EQ(calendar->currentYear, 2025);
    EXPECT_TRUE(Day(7)->IsPlayable());
    EXPECT_FALSE(Day(8)->IsPlayable());
}

// Today pinned to 20 December 2025: the next month is January of the next year, all closed.
TEST_F(DailyCalendar, ArrowsStepOnAcrossTheTurnOfTheYearAndLaterDaysStayClosed) {
    // Replaces the date set in SetUp, and has to come before Build so that the calendar opens on
    // December.
    Clock::SetNow(Clock::FromLocal(DateTime{2025, 12, 20, 12, 0, 0}));
    Build();
    EXPECT_EQ(calendar->txtMonth->text, "December 2025");
    for (int d = 1; d <= 31; ++d) EXPECT_EQ(Day(d)->IsPlayable(), d <= 20) << "day " << d;

    // Inside this test the name hides the fixture's Step().
    struct Step {
        const char* banner;
        int year, length;
    };
    for (const Step& step : {Step{"January 2026", 2026, 31}, Step{"February 2026", 2026, 28}}) {
        calendar->buttonRight->Press();
        EXPECT_EQ(calendar->txtMonth->text, step.banner);
        EXPECT_EQ(calendar->currentYear, step.year);
        for (int d = 1; d <= step.length; ++d) {
            ASSERT_NE(Day(d), nullptr) << step.banner << " day " << d;
            EXPECT_FALSE(Day(d)->IsPlayable()) << step.banner << " day " << d;
        }
        // The day after the last must not be found. In February this shows that the cells which
        // held 29 to 31 January have been hidden again.
        EXPECT_EQ(Day(step.length + 1), nullptr);
        EXPECT_EQ(Counter(), "Star in month: 0 / " + std::to_string(step.length));
    }
    calendar->buttonLeft->Press();
    calendar->buttonLeft->Press();
    EXPECT_EQ(calendar->txtMonth->text, "December 2025");
    EXPECT_TRUE(Day(20)->IsPlayable());
    EXPECT_FALSE(Day(21)->IsPlayable());
}

// The home screen holds the daily flag; the calendar sets it and the end of a game takes it.
class DailyFlag : public DailyCalendar {
protected:
    void SetUp() override {
        DailyCalendar::SetUp();
        // Swaps the base fixture's preferences in memory for the ones on disk before the calendar
        // is built, so a win is written to a file the test can read back. The base TearDown resets
        // the current store.
        Prefs::SetCurrent(&disk);
        home = GameObject::Create("Home")->AddComponent<HomeScene>();
        // As the home scene's builder does: the calendar reaches this home screen.
        scenes::Navigation()->home = std::make_shared<HomeScreenNavigation>(home);
        Build();
    }
    HomeNavigation& Home() const { return scenes::Navigation()->Home(); }
    testsupport::TempDir dir;
    // Must stay below dir, whose path it uses; members are initialised in the order they are
    // declared.
    Prefs disk{dir.path() / "prefs.json"};
    HomeScene* home = nullptr;
};

TEST_F(DailyFlag, AWonDayIsMarkedOnDiskOnceAndShowsItsCup) {
    Day(20)->button->Press();
    EXPECT_FALSE(home->isDailyChallenge) << "a day still to come starts nothing";

    Day(6)->button->Press();
    EXPECT_TRUE(home->isDailyChallenge);
    EXPECT_EQ(home->stringSave, "20250306");
    EXPECT_EQ(calendar->mainCanvas->alpha, 0.0f) << "the calendar makes way for the game";

    // True means a day was marked. The call also takes the flag down, which is why the same call
    // below returns false and a later classic win cannot mark the day again.
    EXPECT_TRUE(DailyManager::CompleteDailyChallenge(Home()));
    EXPECT_FALSE(home->isDailyChallenge);
    EXPECT_EQ(Prefs(dir.path() / "prefs.json").GetInt("20250306"), 1) << "saved, not only in memory";
    EXPECT_FALSE(DailyManager::CompleteDailyChallenge(Home())) << "a later classic win marks nothing";

    // Showing the calendar again refreshes the cells, so the new mark appears as a cup.
    calendar->ShowDailyChallenge();
    EXPECT_TRUE(Day(6)->HasCup());
    EXPECT_EQ(Counter(), "Star in month: 1 / 31");
}

TEST_F(DailyFlag, WinningElevenJanuaryLeavesFirstNovemberUnwon) {
    calendar->buttonLeft->Press();
    calendar->buttonLeft->Press();
    ASSERT_EQ(calendar->txtMonth->text, "January 2025");
    Day(11)->button->Press();
    ASSERT_TRUE(DailyManager::CompleteDailyChallenge(Home()));
    calendar->ShowDailyChallenge();
    EXPECT_TRUE(Day(11)->HasCup());
    // Ten steps lead from January to November, the other date that shared the old key 2025111. The
    // win was stored under 20250111, so it must not show there.
    for (int i = 0; i < 10; ++i) calendar->buttonRight->Press();
    ASSERT_EQ(calendar->txtMonth->text, "November 2025");
    EXPECT_FALSE(Day(1)->HasCup());
    EXPECT_EQ(Counter(), "Star in month: 0 / 30");
}

TEST_F(DailyFlag, LeavingTheGameAnyOtherWayDropsTheFlag) {
    Day(3)->button->Press();
    ASSERT_TRUE(home->isDailyChallenge);
    DailyManager::LeaveDailyChallenge(Home());
    EXPECT_FALSE(home->isDailyChallenge);
    EXPECT_TRUE(home->stringSave.empty());
    EXPECT_FALSE(DailyManager::CompleteDailyChallenge(Home()));
    // The key must be absent altogether, not just different from 1.
    EXPECT_FALSE(disk.HasKey("20250303"));
}

}  // namespace
