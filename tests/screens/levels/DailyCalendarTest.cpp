#include <string>

#include "app/scenes/LevelPanels.h"
#include "engine/os/Clock.h"
#include "engine/store/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/daily/DailyManager.h"
#include "screens/daily/DayManager.h"
#include "screens/home/HomeScene.h"
#include "tests/engine/store/TempDir.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

TEST(DayKey, IsYearMonthDayWithoutSeparatorsOrLeadingZeros) {
    struct Case {
        int y, m, d;
        const char* key;
    };
    for (const Case& c : {Case{2025, 3, 7, "202537"}, Case{2025, 12, 31, "20251231"}, Case{2025, 1, 11, "2025111"},
                          Case{2025, 11, 1, "2025111"}, Case{2024, 2, 29, "2024229"}})
        EXPECT_EQ(DailyManager::DayKey(c.y, c.m, c.d), c.key) << c.y << "-" << c.m << "-" << c.d;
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
    void Build() {
        BuildDailyCalendar(MakeCanvas());
        Step();
        calendar = DailyManager::Instance();
        ASSERT_NE(calendar, nullptr);
        calendar->ShowDailyChallenge();
    }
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
    EXPECT_EQ(calendar->txtMonth->text, "March");
    EXPECT_EQ(calendar->mainCanvas->alpha, 1.0f);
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
        EXPECT_EQ(cell->IsPlayable(), d <= 7) << "day " << d;
        EXPECT_EQ(cell->objectToday->activeSelf(), d == 7) << "day " << d;
    }
}

TEST_F(DailyCalendar, AWonDayShowsItsCupAndCounts) {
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

TEST_F(DailyCalendar, ArrowsCycleTheMonthsOfThisYear) {
    prefs.SetInt("2025111", 1);  // 11 January and 1 November share this key
    Build();
    calendar->buttonLeft->Press();
    calendar->buttonLeft->Press();
    EXPECT_EQ(calendar->txtMonth->text, "January");
    EXPECT_TRUE(Day(11)->HasCup());
    EXPECT_TRUE(Day(12)->IsPlayable()) << "every unwon day of an earlier month plays";
    EXPECT_EQ(Counter(), "Star in month: 1 / 31");

    calendar->buttonLeft->Press();
    EXPECT_EQ(calendar->txtMonth->text, "December");
    EXPECT_EQ(calendar->currentYear, 2025);
    for (int d = 1; d <= 31; ++d) EXPECT_FALSE(Day(d)->IsPlayable()) << "a later month, day " << d;

    calendar->buttonLeft->Press();
    EXPECT_EQ(calendar->txtMonth->text, "November");
    EXPECT_TRUE(Day(1)->HasCup());
    EXPECT_EQ(Day(30)->day, 30);
    EXPECT_EQ(Day(31), nullptr);

    calendar->buttonRight->Press();
    calendar->buttonRight->Press();
    EXPECT_EQ(calendar->txtMonth->text, "January");
    EXPECT_EQ(calendar->currentYear, 2025);
}

// The home screen holds the daily flag; the calendar sets it and the end of a game takes it.
class DailyFlag : public DailyCalendar {
protected:
    void SetUp() override {
        DailyCalendar::SetUp();
        Prefs::SetCurrent(&disk);
        home = GameObject::Create("Home")->AddComponent<HomeScene>();
        Build();
    }
    testsupport::TempDir dir;
    Prefs disk{dir.path() / "prefs.json"};
    HomeScene* home = nullptr;
};

TEST_F(DailyFlag, AWonDayIsMarkedOnDiskOnceAndShowsItsCup) {
    Day(20)->button->Press();
    EXPECT_FALSE(home->isDailyChallenge) << "a day still to come starts nothing";

    Day(6)->button->Press();
    EXPECT_TRUE(home->isDailyChallenge);
    EXPECT_EQ(home->stringSave, "202536");
    EXPECT_EQ(calendar->mainCanvas->alpha, 0.0f) << "the calendar makes way for the game";

    EXPECT_TRUE(DailyManager::CompleteDailyChallenge());
    EXPECT_FALSE(home->isDailyChallenge);
    EXPECT_EQ(Prefs(dir.path() / "prefs.json").GetInt("202536"), 1) << "saved, not only in memory";
    EXPECT_FALSE(DailyManager::CompleteDailyChallenge()) << "a later classic win marks nothing";

    calendar->ShowDailyChallenge();
    EXPECT_TRUE(Day(6)->HasCup());
    EXPECT_EQ(Counter(), "Star in month: 1 / 31");
}

TEST_F(DailyFlag, LeavingTheGameAnyOtherWayDropsTheFlag) {
    Day(3)->button->Press();
    ASSERT_TRUE(home->isDailyChallenge);
    DailyManager::LeaveDailyChallenge();
    EXPECT_FALSE(home->isDailyChallenge);
    EXPECT_TRUE(home->stringSave.empty());
    EXPECT_FALSE(DailyManager::CompleteDailyChallenge());
    EXPECT_FALSE(disk.HasKey("202533"));
}

}  // namespace
