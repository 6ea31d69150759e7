// Clicks on popups, injected as mouse input over the whole game: nothing under an open panel or
// popup gets the press or the release, and the popup opened last takes the input.

#include <memory>

#include "engine/ui/EventSystem.h"
#include "screens/gameplay/SolitaireGameplaySettingController.h"
#include "screens/settings/GameSettingsManager.h"
#include "tests/screens/gameplay/BootFixture.h"
#include "table/board/SolitaireGameplayTouchController.h"
#include "toolkit/base/MultipleTouchController.h"

namespace boot_test {
namespace {

class ClickThrough : public GameplayBoot {
protected:
    // Boots into a dealt classic game and counts the fingers the board's touch is offered.
    void StartGame() {
        ASSERT_NO_FATAL_FAILURE(StartClassic());
        auto& touch = Board()->touchController->multiTouchController;
        auto inner = touch.registerNewTouch;
        ASSERT_TRUE(inner);
        touch.registerNewTouch = [this, inner](MultipleTouchController::Touch& finger) {
            ++fingers;
            inner(finger);
        };
    }
    engine::Vector2 ScreenCentre(const engine::GameObject& go) const {
        engine::Vector3 c[4];
        go.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
        const engine::Viewport vp = engine::Viewport::Current();
        return {vp.ViewToScreenX((c[0].x + c[2].x) / 2), vp.ViewToScreenY((c[0].y + c[2].y) / 2)};
    }
    size_t Moves() { return Board()->Data->Moves.size(); }
    int fingers = 0;
};

}  // namespace

TEST_F(ClickThrough, AClickOnAPanelsButtonNeverReachesTheBoard) {
    StartGame();
    SolitaireGameplayController* board = Board();
    // The board takes a click where nothing covers it (the stock draws).
    ClickWorld({BoardLayout::ColumnX(6), BoardLayout::kTopRowY, 0});
    Step(1.0f);
    ASSERT_EQ(fingers, 1);
    ASSERT_EQ(Moves(), 1u);

    // Every button of the in-game settings that leaves the board in place: the press and the
    // release land on the panel, over the cards.
    for (const char* caption : {"Continue", "How to Play", "Close"}) {
        if (std::string(caption) != "Close") {
            ASSERT_TRUE(Press("Settings"));
        }
        const int before = fingers;
        ASSERT_TRUE(Press(caption)) << caption;
        Step(0.5f);
        EXPECT_EQ(fingers, before) << caption << ": the board saw the click";
        EXPECT_EQ(Moves(), 1u) << caption;
        EXPECT_EQ(board, Board());
    }

    // A press that began on a panel and is released on the board after the panel closed plays
    // nothing either.
    ASSERT_TRUE(Press("Settings"));
    engine::GameObject* cont = Button("Continue");
    ASSERT_TRUE(cont);
    const engine::Vector2 at = ScreenCentre(*cont);
    app->input().InjectMouseMove(at);
    app->input().InjectMouseDown(0, at);
    Step(0.2f);
    engine::GameObject* menu = Find("Game Settings");
    ASSERT_TRUE(menu && menu->GetComponent<SolitaireGameplaySettingController>());
    menu->GetComponent<SolitaireGameplaySettingController>()->Continue();
    Step(0.5f);
    app->input().InjectMouseUp(0, at);
    Step(0.5f);
    EXPECT_EQ(fingers, 1);
    EXPECT_EQ(Moves(), 1u);
}

TEST_F(ClickThrough, OptionsOpenedFromTheGamesSettingsComeOnTopAndAnswer) {
    StartGame();
    ASSERT_TRUE(Press("Settings"));
    Save("clickthrough_settings_menu.png");
    ASSERT_TRUE(Press("Options"));
    Step(0.5f);
    Save("clickthrough_options.png");
    GameSettingsManager* options = CoreGame::Locator<GameSettingsManager>::Instance();
    ASSERT_TRUE(options && options->popupSetting);
    ASSERT_GT(options->popupSetting->alpha, 0.0f);

    // What lies under the middle of the options popup's panel is the popup itself.
    engine::GameObject* panel = &options->popupSetting->transform().Find("Panel")->gameObject();
    engine::GameObject* hit = engine::ui::EventSystem::Current()->Raycast(ScreenCentre(*panel));
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->transform().IsChildOf(options->popupSetting->transform())) << hit->name;
    // Its draw toggle answers.
    const bool one = GameSettingsManager::Is1Card();
    ASSERT_TRUE(Press(one ? "3 CARDS" : "1 CARD"));
    EXPECT_NE(GameSettingsManager::Is1Card(), one);
    EXPECT_EQ(fingers, 0);
}

}  // namespace boot_test
