// The settings popup and the theme chooser as a player sees them at 540x960, drawn with the software renderer and saved in the temporary folder for a look.
#include <string>

#include "tests/screens/endgame/PopupShotFixture.h"
#include "app/scenes/BoardArt.h"
#include "app/scenes/EndgamePopups.h"
#include "screens/settings/GameSettingsManager.h"

using namespace engine;

namespace {

class SettingsScreenshot : public endgame_test::PopupShotFixture {};

TEST_F(SettingsScreenshot, SettingsAndThemeChooser) {
    GameSettingsManager* settings = scenes::BuildSettingsPopup(popups);
    Step(2);
    settings->OpenSetting();
    std::string texts = Shoot("settings.png");
    EXPECT_NE(texts.find("ON"), std::string::npos);
    EXPECT_NE(texts.find("Right Hand"), std::string::npos);
    settings->SpawnChoice(2);
    texts = Shoot("theme_chooser.png");
    EXPECT_NE(texts.find("CARD BACK"), std::string::npos);
}

} // namespace
