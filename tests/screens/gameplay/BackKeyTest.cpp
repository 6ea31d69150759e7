// The back key (Escape) through the whole game: the top popup or panel closes first, then the
// screen goes back (gameplay asks before leaving, home before quitting); a card held when the
// key opens a prompt stays where it was.

#include <memory>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "screens/daily/DailyManager.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "screens/levels/LevelStageManager.h"
#include "screens/settings/GameSettingsManager.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayCardTileController.h"
#include "tests/screens/gameplay/BootFixture.h"
#include "toolkit/base/Locator.h"

namespace boot_test {
namespace {

class BackKey : public GameplayBoot {
protected:
    void Escape() {
        app->input().InjectKey(engine::KeyCode::Escape, true);
        app->input().InjectKey(engine::KeyCode::Escape, false);
        Step(0.6f);
    }
    bool Shows(std::string_view path) {
        engine::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    // Down to a dealt board. Each test stops at a failure here (ASSERT_NO_FATAL_FAILURE): the rest
    // would run on a game that is not there and take the whole program down.
    void StartGame() {
        ASSERT_NO_FATAL_FAILURE(Boot());
        DailyManager* calendar = DailyManager::Instance();
        ASSERT_TRUE(calendar && calendar->mainCanvas);
        ASSERT_GT(calendar->mainCanvas->alpha, 0.5f) << "home opens the calendar at start";
        Escape();
        ASSERT_LT(calendar->mainCanvas->alpha, 0.5f) << "the calendar stays open";
        ASSERT_FALSE(Shows("Quit Game/Popup"));
        ASSERT_TRUE(Press("Classic")) << "the calendar still covers home";
        Step(1.0f);
        // The new deal's interstitial keeps the key: nothing during its countdown, then it closes.
        engine::ads::AdOverlay* ads = engine::ads::AdOverlay::Find();
        ASSERT_TRUE(ads && ads->fullScreenOpen());
        Escape();
        ASSERT_TRUE(ads->fullScreenOpen());
        ASSERT_FALSE(Shows("Leave Game"));
        Step(engine::ads::AdOverlay::kInterstitialSeconds);
        Escape();
        ASSERT_FALSE(ads->fullScreenOpen());
        ASSERT_FALSE(Shows("Leave Game"));
        ads_test::WaitForAds(*app, 0.1f);
        Step(2.0f);
        ASSERT_TRUE(Board());
    }
    size_t Moves() { return Board() && Board()->Data ? Board()->Data->Moves.size() : 0; }
};

}  // namespace

TEST_F(BackKey, ClosesPopupsTopFirstThenLeavesTheGameAndAsksToQuitAtHome) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    GameSettingsManager* options = CoreGame::Locator<GameSettingsManager>::Instance();
    ASSERT_TRUE(options);

    // Options over the in-game settings menu: the options go first, then the menu.
    ASSERT_TRUE(Press("Settings"));
    ASSERT_TRUE(Press("Options"));
    Step(0.5f);
    ASSERT_TRUE(options->IsSettingShowing());
    Escape();
    EXPECT_FALSE(options->IsSettingShowing());
    EXPECT_TRUE(Shows("Game Settings/Popup"));
    Escape();
    EXPECT_FALSE(Shows("Game Settings/Popup"));
    EXPECT_FALSE(Shows("Leave Game"));

    // With nothing over the board the key asks before leaving; again, it stays.
    Escape();
    EXPECT_TRUE(Shows("Leave Game"));
    Escape();
    EXPECT_FALSE(Shows("Leave Game"));
    EXPECT_EQ(GameplaySceneController::status(), GameplaySceneController::GameStatus::Solitaire);

    // The new-game panel closes on the key as well.
    ASSERT_TRUE(Press("New"));
    EXPECT_TRUE(Shows("New Game"));
    Escape();
    EXPECT_FALSE(Shows("New Game"));
    EXPECT_FALSE(Shows("Leave Game"));

    Escape();
    ASSERT_TRUE(Press("Leave"));
    Step(1.0f);
    ASSERT_EQ(GameplaySceneController::status(), GameplaySceneController::GameStatus::Home);
    // At home the key asks before quitting, and closes the prompt again.
    Escape();
    EXPECT_TRUE(Shows("Quit Game/Popup"));
    Escape();
    EXPECT_FALSE(Shows("Quit Game/Popup"));
    EXPECT_FALSE(app->quitRequested());

    // The stage panel goes back to home.
    ASSERT_TRUE(Press("Stages"));
    Step(0.5f);
    LevelStageManager* levels = LevelStageManager::Instance();
    ASSERT_TRUE(levels && levels->canvasmain);
    ASSERT_GT(levels->canvasmain->alpha, 0.5f);
    Escape();
    EXPECT_LT(levels->canvasmain->alpha, 0.5f);
    EXPECT_FALSE(Shows("Quit Game/Popup"));
}

TEST_F(BackKey, ACardHeldWhenTheKeyOpensThePromptIsNotPlayedOnRelease) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    SolitaireGameplayController* board = Board();
    ASSERT_TRUE(board && board->CardController);
    auto holdThroughThePrompt = [&](engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        app->input().InjectMouseMove({s.x, s.y});
        app->input().InjectMouseDown(0, {s.x, s.y});
        Step(0.2f);
        Escape();
        ASSERT_TRUE(Shows("Leave Game"));
        app->input().InjectMouseUp(0, {s.x, s.y});
        Step(0.6f);
        Escape();
        ASSERT_FALSE(Shows("Leave Game"));
    };
    // The stock, whose tap always draws.
    ASSERT_NO_FATAL_FAILURE(holdThroughThePrompt({BoardLayout::ColumnX(6), BoardLayout::kTopRowY, 0}));
    EXPECT_EQ(Moves(), 0u) << "the held stock drew on release";

    // A column's top card with a move to make, when the deal has one: it stays in its column.
    for (const auto& ref : board->CardController->Cards) {
        SolitaireGameplayCardTileController* tile = ref.Get();
        if (!tile || !tile->info || !tile->info->InUse || !tile->info->Holder) continue;
        if (tile->info->Holder->type != SolitaireHolderInfo::Type::Play || tile->info->Holder->Top() != tile->info) continue;
        if (board->Data->GetAllCorrectMove(*tile->info).empty()) continue;
        const engine::Vector3 at = tile->transform().position();
        ASSERT_NO_FATAL_FAILURE(holdThroughThePrompt(at));
        EXPECT_EQ(Moves(), 0u) << "the held card moved on release";
        Step(1.0f);
        EXPECT_EQ(tile->transform().position().x, at.x);
        EXPECT_EQ(tile->transform().position().y, at.y);
        break;
    }
}

}  // namespace boot_test
