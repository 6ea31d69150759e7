// The settings popup and the theme chooser as a player sees them at 540x960, drawn with the software renderer and saved in the temporary folder for a look.
#include <string>

#include "tests/screens/endgame/PopupShotFixture.h"
#include "app/scenes/BoardArt.h"
#include "app/scenes/EndgamePopups.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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
    EXPECT_NE(("|" + texts).find("|Right|"), std::string::npos);
    settings->SpawnChoice(2);
    texts = Shoot("theme_chooser.png");
    EXPECT_NE(texts.find("CARD BACK"), std::string::npos);
    // The chooser's title sits on the panel's middle.
    engine::Vector3 title[4], panel[4];
    settings->choiceTxt->GetComponent<engine::ui::RectTransform>()->GetWorldCorners(title);
    settings->choiceTxt->transform().parent()->gameObject().GetComponent<engine::ui::RectTransform>()->GetWorldCorners(panel);
    EXPECT_NEAR(title[0].x + title[2].x, panel[0].x + panel[2].x, 1.0f);
}

} // namespace
