// The whole game as built: boot into home, a classic game from the home screen's button, the
// window closed mid-game and the game back at the next start, a player's clicks through a game, a
// stage left for level selection. Two frames are saved as boot_*.png in the temporary folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/scenes/Scenes.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderers.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "tests/engine/store/TempDir.h"
#include "tests/screens/ShotPath.h"
#include "engine/store/Settings.h"
#include "app/scenes/BoardTemplate.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "screens/home/HomeScene.h"
#include "screens/levels/LevelSelectionCellChildUI.h"
#include "screens/levels/LevelStageManager.h"
#include "engine/ui/CanvasGroup.h"
#include "services/ads/LocalAdmobService.h"
#include "services/server/MainModule.h"
#include "engine/ui/Button.h"
#include "table/board/SolitaireGameplayController.h"
#include "toolkit/base/Locator.h"

namespace {

class GameplayBoot : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        prefs.SetInt("MUSIC_STATUS_KEY", 0);
        // A player with hints and undos to spend (a new account has none).
        prefs.SetString("LOCAL_USER_STATS", R"({"hint":3,"undo":3})");
        prefs.SetInt("SOUND_STATUS_KEY", 0);
        previousDataDir = engine::Files::DataDir();
        engine::Files::SetDataDir(dataDir.path());
        engine::Prefs::SetCurrent(&prefs);
        engine::Settings::SetCurrent(&settings);
        engine::Screen::SetSize(540, 960);
        DefineSortingLayers();
    }
    void TearDown() override {
        app.reset();
        engine::SceneManager::Clear();
        engine::Settings::SetCurrent(nullptr);
        engine::Prefs::SetCurrent(nullptr);
        engine::Files::SetDataDir(previousDataDir);
        engine::Log::SetEcho(true);
    }
    // Starts the game as the executable does and waits out the loading screen.
    void Boot() {
        app.reset();
        engine::SceneManager::Clear();
        GameplaySceneController::ResetStatics();
        app = std::make_unique<engine::App>();
        auto r = std::make_unique<engine::HeadlessRenderer>();
        renderer = r.get();
        app->SetRenderer(std::move(r));
        engine::ui::InstallUi();
        RegisterScenes();
        ASSERT_TRUE(engine::SceneManager::LoadScene(0));
        Step(8.0f);
    }
    void Step(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) app->Step(0.1f);
    }
    GameplaySceneController* Driver() { return CoreGame::Locator<GameplaySceneController>::Instance(); }
    // Home opens the daily calendar at start; the player closes it.
    void CloseCalendar() {
        if (engine::GameObject* canvas = engine::GameObject::Find("Daily Challenge Canvas"))
            if (auto* close = canvas->transform().Find("Daily Challenge/Panel/Close"))
                if (auto* button = close->gameObject().GetComponent<engine::ui::Button>()) button->Press();
        Step(0.2f);
    }
    void CloseAd() {
        using Script::KestrinModule::Scripts::MainModule;
        auto* ads = MainModule::Instance() ? dynamic_cast<CoreGame::LocalAdmobService*>(MainModule::Instance()->AdmobService()) : nullptr;
        if (ads && ads->overlay() && ads->overlay()->interstitialShown()) ads->overlay()->CloseInterstitial();
        Step(0.2f);
    }
    // Presses and releases the mouse over a UI object, or a world point, as a player does.
    void Click(const engine::GameObject& go) {
        engine::Vector3 c[4];
        go.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
        const engine::Viewport vp = engine::Viewport::Current();
        ClickAt({vp.ViewToScreenX((c[0].x + c[2].x) / 2), vp.ViewToScreenY((c[0].y + c[2].y) / 2)});
    }
    void ClickWorld(engine::Vector3 world) {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        ClickAt({s.x, s.y});
    }
    void ClickAt(engine::Vector2 s) {
        app->input().InjectMouseMove(s);
        app->input().InjectMouseDown(0, s);
        app->input().InjectMouseUp(0, s);
        Step(0.3f);
    }
    // The active button captioned `caption` (the first found).
    engine::GameObject* Button(const std::string& caption) {
        engine::GameObject* found = nullptr;
        for (engine::Scene* scene : engine::SceneManager::LoadedScenes())
            for (auto& root : scene->Roots())
                for (auto* text : root->GetComponentsInChildren<engine::ui::Text>())
                    if (!found && text->text == caption && text->gameObject().activeInHierarchy()) {
                        for (engine::GameObject* go = &text->gameObject(); go; go = go->parentObject())
                            if (go->GetComponent<engine::ui::Button>()) {
                                found = go;
                                break;
                            }
                    }
        return found;
    }
    bool Press(const std::string& caption) {
        engine::GameObject* go = Button(caption);
        if (!go) return false;
        Click(*go);
        return true;
    }
    HomeScene* Home() { return CoreGame::Locator<HomeScene>::Instance(); }
    SolitaireGameplayController* Board() { return Driver() ? Driver()->SolitaireGameplay.Get() : nullptr; }
    // The last frame, rasterised.
    void Save(const char* name) const {
        EXPECT_TRUE(testshots::SaveShot(renderer->drawList(), name));
    }
    // The draw-list position of the last item drawn for an object of this name, or -1.
    int LastDrawn(const std::string& name) const {
        int last = -1, i = 0;
        for (const engine::DrawItem& item : renderer->drawList().items) {
            if (item.objectName == name) last = i;
            ++i;
        }
        return last;
    }

    engine::Prefs prefs;
    engine::Settings settings;
    testsupport::TempDir dataDir; // the profile file's folder, the test's own
    std::filesystem::path previousDataDir;
    std::unique_ptr<engine::App> app;
    engine::HeadlessRenderer* renderer = nullptr;
};

TEST_F(GameplayBoot, HomeThenAClassicGameThenTheGameBackAfterTheWindowCloses) {
    Boot();
    ASSERT_TRUE(Driver());
    ASSERT_TRUE(Home());
    EXPECT_FALSE(Board());
    EXPECT_TRUE(Home()->groupControlButton->activeSelf());

    CloseCalendar();
    Home()->OnClassic();
    Step(3.0f);
    CloseAd();
    ASSERT_TRUE(Board());
    EXPECT_FALSE(Home()->groupControlButton->activeSelf());
    EXPECT_EQ(Driver()->txtTypeGame->text, "CLASSIC");
    // The cards lie over the felt, the bars over the cards.
    EXPECT_GT(LastDrawn("Face"), LastDrawn("Background"));
    EXPECT_GT(LastDrawn("Caption"), LastDrawn("Face"));
    Save("boot_classic.png");

    SolitaireGameplayController::MoveInfo draw = Board()->Data->Holder.GetReverseMove(Board()->Data->Difficulity);
    ASSERT_TRUE(Board()->MoveCard(draw));
    const auto deal = Board()->Data->CloneSaveData().CardList;
    Step(1.0f);

    // The window closes mid-game; the next start shows the game again with its move.
    Boot();
    ASSERT_TRUE(Board());
    EXPECT_EQ(Board()->Data->Moves.size(), 1u);
    EXPECT_EQ(Board()->Data->CloneSaveData().CardList, deal);
    EXPECT_FALSE(Home()->groupControlButton->activeSelf());
    EXPECT_TRUE(Driver()->BottomButtons);
    Save("boot_resumed.png");

    // Back home, and Classic again resumes it.
    CloseCalendar();
    Driver()->OnBack();
    Step(0.5f);
    EXPECT_FALSE(Board());
    EXPECT_TRUE(Home()->groupControlButton->activeSelf());
    Home()->OnClassic();
    Step(1.0f);
    ASSERT_TRUE(Board());
    EXPECT_EQ(Board()->Data->Moves.size(), 1u);
}

TEST_F(GameplayBoot, APlayerClicksThroughAGame) {
    Boot();
    ASSERT_TRUE(Press("✕")) << "the daily calendar's close";
    ASSERT_TRUE(Press("Classic"));
    Step(1.0f);
    ASSERT_TRUE(Press("Close")) << "the interstitial of the new deal";
    Step(2.0f);
    ASSERT_TRUE(Board());
    SolitaireGameplayController* board = Board();

    // A tap on the stock draws.
    ClickWorld(board->Data->Holder.Stock().Count() ? engine::Vector3{scenes::BoardLayout::ColumnX(6), scenes::BoardLayout::kTopRowY, 0}
                                                   : engine::Vector3{});
    Step(1.0f);
    EXPECT_EQ(board->Data->Moves.size(), 1u);

    // Hint shows a move and spends one; undo takes the draw back and spends one.
    ASSERT_TRUE(Press("Hint"));
    EXPECT_TRUE(board->isHintViewing);
    for (int i = 0; i < 100 && GameplaySceneController::isHasAnim; ++i) Step(0.1f); // the hint plays out
    ASSERT_TRUE(Press("Undo"));
    Step(1.5f);
    EXPECT_TRUE(board->Data->Moves.empty());
    EXPECT_EQ(Driver()->UndoButtonObject->gameObject().GetComponentsInChildren<engine::ui::Text>().back()->text, "2");

    // New: replay the deal, then a random one.
    const auto deal = board->Data->CloneSaveData().CardList;
    ASSERT_TRUE(Press("New"));
    ASSERT_TRUE(Press("Replay"));
    Press("Close");
    Step(2.0f);
    ASSERT_TRUE(Board());
    EXPECT_EQ(Board()->Data->CloneSaveData().CardList, deal);
    ASSERT_TRUE(Press("New"));
    ASSERT_TRUE(Press("Random Deal"));
    Press("Close");
    Step(2.0f);
    EXPECT_NE(Board()->Data->CloneSaveData().CardList, deal);

    // Settings: the clock stands still while it is open; retry, then quit to home.
    ASSERT_TRUE(Press("Settings"));
    EXPECT_EQ(Driver()->OverlapPlayingCount, 1);
    EXPECT_TRUE(Button("Options")) << "the settings popup is in the scene";
    ASSERT_TRUE(Press("Continue"));
    Step(0.5f);
    EXPECT_EQ(Driver()->OverlapPlayingCount, 0);
    ASSERT_TRUE(Press("Settings"));
    ASSERT_TRUE(Press("Retry"));
    Press("Close");
    Step(2.0f);
    ASSERT_TRUE(Press("Back"));
    ASSERT_TRUE(Press("Leave"));
    Step(0.5f);
    EXPECT_FALSE(Board());
    EXPECT_TRUE(Home()->groupControlButton->activeSelf());
    EXPECT_EQ(Driver()->OverlapPlayingCount, 0);
}

TEST_F(GameplayBoot, AStageQuitToLevelSelectionKeepsItsBoardUntilLevelSelectionIsLeft) {
    Boot();
    CloseCalendar();
    LevelStageManager* stages = LevelStageManager::Instance();
    ASSERT_TRUE(stages && stages->canvasmain);
    Home()->OnStage();
    EXPECT_EQ(stages->canvasmain->alpha, 1.0f);
    EXPECT_FALSE(Home()->groupControlButton->activeSelf());

    // The first cell of the first page: stage 1.
    LevelSelectionCellChildUI* first = nullptr;
    for (auto* cell : engine::GameObject::Find("Level Selection Canvas")->GetComponentsInChildren<LevelSelectionCellChildUI>())
        if (!first && cell->stage == 0 && cell->level == 0) first = cell;
    ASSERT_TRUE(first);
    first->OnclickStage();
    CloseAd();
    Step(2.0f);
    ASSERT_TRUE(Board());
    EXPECT_EQ(GameplaySceneController::Mode(), GameMode::STAGE);
    EXPECT_EQ(Driver()->txtTypeGame->text, "STAGE 1");
    EXPECT_EQ(stages->canvasmain->alpha, 0.0f);
    SolitaireGameplayController::MoveInfo draw = Board()->Data->Holder.GetReverseMove(Board()->Data->Difficulity);
    ASSERT_TRUE(Board()->MoveCard(draw));

    // Back: level selection over the kept board.
    Driver()->OnBack();
    Step(0.5f);
    EXPECT_TRUE(Board());
    EXPECT_EQ(stages->canvasmain->alpha, 1.0f);
    // The same stage again resumes it.
    first->OnclickStage();
    Step(1.0f);
    ASSERT_TRUE(Board());
    EXPECT_EQ(Board()->Data->Moves.size(), 1u);

    Driver()->OnBack();
    Step(0.5f);
    stages->OnBack();
    Step(0.5f);
    EXPECT_FALSE(Board());
    EXPECT_TRUE(Home()->groupControlButton->activeSelf());
    EXPECT_EQ(GameplaySceneController::status(), GameplaySceneController::GameStatus::Home);

    // The stage game is still the saved one: the next start resumes it under its caption.
    Boot();
    ASSERT_TRUE(Board());
    EXPECT_EQ(Board()->Data->Moves.size(), 1u);
    EXPECT_EQ(Driver()->txtTypeGame->text, "STAGE 1");
}

} // namespace
