// The whole game as built: boot into home, a classic game from the home screen's button, the
// window closed mid-game, and the game back at the next start. Frames are drawn with the software
// renderer and saved as boot_*.png in the temporary folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/screens/ShotPath.h"
#include "app/scenes/Scenes.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderers.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "engine/ui/Canvas.h"
#include "screens/GameplaySceneController.h"
#include "screens/HomeScene.h"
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
        prefs.SetInt("SOUND_STATUS_KEY", 0);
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
        engine::Log::SetEcho(true);
    }
    // Starts the game as the executable does and waits out the loading screen.
    void Boot() {
        app.reset();
        engine::SceneManager::Clear();
        GameplaySceneController::ResetStatics();
        app = std::make_unique<engine::App>();
        auto renderer = std::make_unique<engine::SoftwareRenderer>();
        software = renderer.get();
        app->SetRenderer(std::move(renderer));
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
    HomeScene* Home() { return CoreGame::Locator<HomeScene>::Instance(); }
    SolitaireGameplayController* Board() { return Driver() ? Driver()->SolitaireGameplay.Get() : nullptr; }
    // The draw-list position of the last item drawn for an object of this name, or -1.
    int LastDrawn(const std::string& name) const {
        int last = -1, i = 0;
        for (const engine::DrawItem& item : software->drawList().items) {
            if (item.objectName == name) last = i;
            ++i;
        }
        return last;
    }

    engine::Prefs prefs;
    engine::Settings settings;
    std::unique_ptr<engine::App> app;
    engine::SoftwareRenderer* software = nullptr;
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
    EXPECT_TRUE(engine::SavePng(software->frame(), testshots::ShotPath("boot_classic.png")));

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
    EXPECT_TRUE(engine::SavePng(software->frame(), testshots::ShotPath("boot_resumed.png")));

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

} // namespace
