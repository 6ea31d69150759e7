// The gameplay screen as a player sees it, rasterised at the default window size: a game in
// progress and each panel over it, saved as gameplay_*.png in the temporary folder.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/scenes/GameplayScene.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderers.h"
#include "engine/render/Viewport.h"
#include "engine/render/SortingLayers.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "tests/engine/store/TempDir.h"
#include "tests/screens/gameplay/GameplaySceneShot.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "screens/gameplay/GameplayNewGameUIController.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "screens/gameplay/HowtoplayUIController.h"
#include "screens/popups/PopupYouLose.h"
#include "toolkit/base/Locator.h"
#include "toolkit/ui/ScrollRectButtonController.h"

namespace {

// Plays through the screen by pressing its real buttons, and after each step checks the captions
// in the frame's draw list before saving a picture. The checks read what was drawn, so a panel
// that exists but stays hidden fails them.
class GameplayScreenshot : public gameplay_test::GameplaySceneShot {
protected:
    void Step(float seconds) override {
        // Runs whole frames of 0.05 s and rounds up: 0.12 s gives three.
        for (float t = 0; t < seconds; t += 0.05f) app->Step(0.05f);
    }
    // Holds the texts of the last frame stepped. Being a set, it tells whether a caption was
    // drawn, not how often.
    std::set<std::string> Texts() const {
        std::set<std::string> out;
        for (const engine::DrawItem& item : renderer->drawList().items)
            if (!item.text.empty()) out.insert(item.text);
        return out;
    }
};

TEST_F(GameplayScreenshot, AClassicGameWithItsBarsAndPanels) {
    GameplaySceneController::SetMode(GameMode::CLASSIC);
    Driver()->StartMiniGameplay();
    Step(4.0f);
    std::set<std::string> texts = Texts();
    // The time still reads 00:00 after four seconds because the clock waits for the first move.
    for (const char* caption : {"CLASSIC", "Score 0", "Time: 00:00", "Move: 0", "New", "Hint", "Undo", "Settings", "Back"})
        EXPECT_TRUE(texts.count(caption)) << caption;
    Save("gameplay_playing.png");

    Driver()->NewGameButtonObject->Press();
    Step(0.5f);
    EXPECT_TRUE(Texts().count("Random Deal"));
    Save("gameplay_new_game.png");
    // Closed before the settings open, so that the next picture shows one panel.
    CoreGame::Locator<GameplayNewGameUIController>::Instance()->Hide();

    Driver()->SettingButtonObject->Press();
    Step(0.5f);
    EXPECT_TRUE(Texts().count("Continue"));
    Save("gameplay_settings.png");

    // How to play, from the settings.
    engine::GameObject* rules = nullptr;
    // The button is found by its label, since the same words can also stand on the screen as plain
    // text; only a text whose parent is a Button counts.
    for (auto* text : engine::GameObject::Find("Gameplay Popups")->GetComponentsInChildren<engine::ui::Text>())
        if (text->text == "How to Play" && text->gameObject().parentObject()->GetComponent<engine::ui::Button>())
            rules = text->gameObject().parentObject();
    ASSERT_TRUE(rules);
    rules->GetComponent<engine::ui::Button>()->Press();
    Step(0.5f);
    EXPECT_TRUE(Texts().count("The goal"));
    Save("gameplay_how_to_play.png");
    // Presses the arrow that is visible now; hidden panels may hold the same sign.
    for (auto* text : engine::GameObject::Find("Gameplay Popups")->GetComponentsInChildren<engine::ui::Text>())
        if (text->text == "▶" && text->gameObject().activeInHierarchy())
            text->gameObject().parentObject()->GetComponent<engine::ui::Button>()->Press();
    Step(0.3f);
    auto* rulesPanel = engine::GameObject::Find("Gameplay Popups")->GetComponentInChildren<HowtoplayUIController>();
    ASSERT_TRUE(rulesPanel && rulesPanel->SideButtonController);
    ScrollRectButtonController& pages = *rulesPanel->SideButtonController;
    // Pages count from 0, so 1 is the second page, the one reached by a single press.
    EXPECT_EQ(pages.childID(pages.getMidChild()), 1);
    Save("gameplay_how_to_play_2.png");

    // Closes the rules and the settings in one sweep by their captions, so that the lose popup is
    // drawn over the plain board.
    for (auto* text : engine::GameObject::Find("Gameplay Popups")->GetComponentsInChildren<engine::ui::Text>())
        if ((text->text == "Close" || text->text == "Continue") && text->gameObject().activeInHierarchy())
            text->gameObject().parentObject()->GetComponent<engine::ui::Button>()->Press();
    Step(0.5f);
    // Opened directly, without playing a game until no move is left.
    PopupYouLose::Active();
    Step(0.5f);
    EXPECT_TRUE(Texts().count("No More Moves"));
    Save("gameplay_lose.png");
}

} // namespace
