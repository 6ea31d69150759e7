// The result popups, the rating prompt, the settings popup and the theme chooser as a player sees
// them at 540x960, drawn with the software renderer and saved in the temporary folder for a look.
#include <string>

#include "tests/screens/endgame/PopupShotFixture.h"
#include "app/scenes/BoardArt.h"
#include "app/scenes/EndgamePopups.h"
#include "screens/settings/GameSettingsManager.h"
#include "screens/popups/PopupAnimation.h"
#include "screens/popups/PopupRating.h"
#include "screens/popups/PopupYouWinClassic.h"
#include "screens/popups/PopupYouWinStage.h"

using namespace engine;

namespace {

class PopupScreenshot : public endgame_test::PopupShotFixture {};

TEST_F(PopupScreenshot, ClassicResult) {
    prefs.SetFloat("key_top_1", 71);
    prefs.SetFloat("key_top_2", 143);
    scenes::ResultPopups r = scenes::BuildResultPopups(popups, nullptr);
    r.classic->popup->popupEvent.onShow.RemoveAllListeners(); // no board: fill by hand
    r.classic->popup->show(false, nullptr);
    r.classic->txt_moves->text = "112";
    r.classic->txt_time->text = "01:35";
    r.classic->SetTopText();
    r.classic->txt_congratulations->text = PopupYouWinClassic::CongratulationText(2);
    std::string texts = Shoot("result_classic.png");
    EXPECT_NE(texts.find("BEST TIMES"), std::string::npos);
    EXPECT_NE(texts.find("02:23"), std::string::npos);
}

TEST_F(PopupScreenshot, StageResult) {
    scenes::ResultPopups r = scenes::BuildResultPopups(popups, nullptr);
    r.stage->popup->popupEvent.onShow.RemoveAllListeners();
    r.stage->popup->show(false, nullptr);
    r.stage->txt_stage->text = "STAGE 12";
    r.stage->txt_moves->text = "98";
    r.stage->txt_time->text = "02:10";
    r.stage->Stars[2]->color = Color{0, 0, 0, 1};
    std::string texts = Shoot("result_stage.png");
    EXPECT_NE(texts.find("STAGE 12"), std::string::npos);
}

TEST_F(PopupScreenshot, RatingPrompt) {
    scenes::BuildResultPopups(popups, nullptr);
    Step(1);
    PopupRating::Active();
    std::string texts = Shoot("rating.png");
    EXPECT_NE(texts.find("RATE NOW"), std::string::npos);
}

} // namespace
