// Level selection and the calendar as a player sees them at 540x960, drawn with the software
// renderer and saved for a look as level_selection.png and daily_calendar.png in the system's temporary
// folder, under klondike-shots/ (never in the source tree).
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scenes/LevelPanels.h"
#include "engine/os/Clock.h"
#include "engine/render/ImageIO.h"
#include "engine/store/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/daily/DailyManager.h"
#include "screens/daily/DayManager.h"
#include "screens/levels/LevelStageManager.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class PanelScreenshot : public UiFixture {
protected:
    void SetUp() override { Prefs::SetCurrent(&prefs); }
    void TearDown() override {
        Clock::SetNow(std::nullopt);
        Prefs::SetCurrent(nullptr);
    }
    // Every text drawn in the frame, and the frame saved as `file`.
    std::string Shoot(const std::string& file) {
        Step(2);
        Image frame;
        SoftwareRenderer::Rasterize(renderer->drawList(), Viewport::Current(), frame);
        EXPECT_EQ(frame.width, 540);
        const auto folder = std::filesystem::temp_directory_path() / "klondike-shots";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        EXPECT_TRUE(SavePng(frame, (folder / file).string()));
        std::string texts;
        for (const DrawItem& item : renderer->drawList().items)
            if (!item.text.empty()) texts += item.text + "|";
        return texts;
    }
    Prefs prefs;
};

TEST_F(PanelScreenshot, LevelSelectionShowsNumbersStarsAndThePageCaption) {
    for (auto [key, stars] : {std::pair{"stage0lv0", 3}, {"stage0lv1", 2}, {"stage0lv2", 1}}) prefs.SetInt(key, stars);
    BuildLevelPanel(MakeCanvas(), MakeLevelAsset());
    Step();
    LevelStageManager::Instance()->show();
    const std::string texts = Shoot("level_selection.png");
    EXPECT_NE(texts.find("STAGES|"), std::string::npos);
    EXPECT_NE(texts.find("PAGE 1|"), std::string::npos);
    EXPECT_NE(texts.find("|20|"), std::string::npos);
}

TEST_F(PanelScreenshot, CalendarShowsTheMonthWeekdaysAndCups) {
    Clock::SetNow(Clock::FromLocal(DateTime{2025, 3, 19, 12, 0, 0}));
    prefs.SetInt("202533", 1);
    prefs.SetInt("2025311", 1);
    BuildDailyCalendar(MakeCanvas());
    Step();
    DailyManager::Instance()->ShowDailyChallenge();
    const std::string texts = Shoot("daily_calendar.png");
    EXPECT_NE(texts.find("March 2025|"), std::string::npos);
    EXPECT_NE(texts.find("SUN|"), std::string::npos);
    EXPECT_NE(texts.find("Star in month: 2 / 31|"), std::string::npos);
}

// World rectangle of an object's layout box: min x, min y, max x, max y.
std::array<float, 4> Box(const GameObject& go) {
    Vector3 c[4];
    go.GetComponent<ui::RectTransform>()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

bool Overlap(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// Whichever weekday a month starts on, all seven headings stay clear of the days under them.
TEST_F(PanelScreenshot, NoDayCoversAWeekdayHeading) {
    BuildDailyCalendar(MakeCanvas());
    Step();
    // June 2025 starts on a Sunday, July 2025 on a Tuesday (which once left only SUN and MON).
    for (int month : {6, 7}) {
        Clock::SetNow(Clock::FromLocal(DateTime{2025, month, 10, 12, 0, 0}));
        DailyManager* calendar = DailyManager::Instance();
        calendar->currentYear = 2025;
        calendar->currentMonth = month;
        calendar->ShowDailyChallenge();
        const std::string texts = Shoot("daily_calendar_" + std::to_string(month) + ".png");
        std::vector<DayManager*> shown;
        for (auto& day : calendar->listdays)
            if (day && day->mainCanvas->alpha > 0) shown.push_back(day.Get());
        EXPECT_EQ(shown.size(), month == 6 ? 30u : 31u);
        for (const char* heading : {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"}) {
            EXPECT_NE(texts.find(std::string(heading) + "|"), std::string::npos) << heading;
            GameObject* label = GameObject::Find(heading);
            ASSERT_TRUE(label) << heading;
            for (DayManager* day : shown)
                EXPECT_FALSE(Overlap(Box(*label), Box(day->gameObject())))
                    << heading << " is covered by day " << day->day << " of month " << month;
        }
    }
}

}  // namespace
