// Level selection and the calendar as a player sees them at 540x960, drawn with the software
// renderer and saved for a look as level_selection.png and daily_calendar.png in the system's temporary
// folder, under klondike-shots/ (never in the source tree).
#include <filesystem>
#include <string>

#include "app/scenes/LevelPanels.h"
#include "engine/os/Clock.h"
#include "engine/render/ImageIO.h"
#include "engine/store/Prefs.h"
#include "screens/DailyManager.h"
#include "screens/LevelStageManager.h"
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
    EXPECT_NE(texts.find("March|"), std::string::npos);
    EXPECT_NE(texts.find("SUN|"), std::string::npos);
    EXPECT_NE(texts.find("Star in month: 2 / 31|"), std::string::npos);
}

}  // namespace
