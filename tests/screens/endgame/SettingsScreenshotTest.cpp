// The settings popup and the theme chooser as a player sees them at 540x960, drawn with the software renderer and saved in the temporary folder for a look.
#include <string>

#include "tests/screens/ShotPath.h"
#include "app/art/ArtCatalogue.h"
#include "app/scenes/BoardTemplate.h"
#include "app/scenes/EndgamePopups.h"
#include "app/scenes/ScreenKit.h"
#include "engine/render/ImageIO.h"
#include "engine/store/Prefs.h"
#include "screens/GameSettingsManager.h"
#include "screens/UserProfile.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class SettingsScreenshot : public UiFixture {
protected:
    void SetUp() override {
        Prefs::SetCurrent(&prefs);
        scenes::BuildSpriteCatalogue(art);
        GameObject::Create("Profile")->AddComponent<UserProfile>();
        auto* back = scenekit::MakeCanvas("Back", 0);
        scenekit::Felt(back);
        popups = scenekit::MakeCanvas("Popups", 40);
        Step(1);
    }
    void TearDown() override { Prefs::SetCurrent(nullptr); }
    // Every text drawn in the frame, and the frame saved as `file`.
    std::string Shoot(const std::string& file) {
        Step(30); // past the open clip
        Image frame;
        SoftwareRenderer::Rasterize(renderer->drawList(), Viewport::Current(), frame);
        EXPECT_TRUE(SavePng(frame, testshots::ShotPath(file)));
        std::string texts;
        for (const DrawItem& item : renderer->drawList().items)
            if (!item.text.empty()) texts += item.text + "|";
        return texts;
    }
    Prefs prefs;
    art::ArtCatalogue art;
    GameObject* popups = nullptr;
};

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
