#pragma once
// The gameplay scene alone, as the game builds it, in a headless app whose frames the tests read
// and rasterise: the preferences in memory (music off), the files in a folder of the test's own.
// Each test steps the app at its own frame length.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/scenes/GameplayScene.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderers.h"
#include "engine/render/SortingLayers.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "engine/ui/Canvas.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "tests/engine/store/TempDir.h"
#include "tests/screens/ShotPath.h"
#include "toolkit/base/Locator.h"

namespace gameplay_test {

class GameplaySceneShot : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        prefs.SetInt("MUSIC_STATUS_KEY", 0);
        // A player with hints and undos to spend (a new account has none).
        prefs.SetString("LOCAL_USER_STATS", R"({"hint":3,"undo":3})");
        previousDataDir = engine::Files::DataDir();
        engine::Files::SetDataDir(dataDir.path());
        engine::Prefs::SetCurrent(&prefs);
        engine::Settings::SetCurrent(&settings);
        engine::Screen::SetSize(540, 960);
        engine::SortingLayers::Define({"Background", "Default", "Cards", "Effects", "UI"});
        GameplaySceneController::ResetStatics();
        app = std::make_unique<engine::App>();
        auto r = std::make_unique<engine::HeadlessRenderer>();
        renderer = r.get();
        app->SetRenderer(std::move(r));
        engine::ui::InstallUi();
        engine::SceneManager::Clear();
        engine::SceneManager::Register({"Gameplay", 0, &BuildGameplayScene});
        ASSERT_TRUE(engine::SceneManager::LoadScene(0));
        Step(0.1f);
    }
    void TearDown() override {
        app.reset();
        engine::SceneManager::Clear();
        engine::Settings::SetCurrent(nullptr);
        engine::Prefs::SetCurrent(nullptr);
        engine::Files::SetDataDir(previousDataDir);
        engine::Log::SetEcho(true);
    }
    virtual void Step(float seconds) = 0;
    GameplaySceneController* Driver() { return CoreGame::Locator<GameplaySceneController>::Instance(); }
    // The last frame, rasterised.
    void Save(const char* name) const { EXPECT_TRUE(testshots::SaveShot(renderer->drawList(), name)); }

    engine::Prefs prefs;
    engine::Settings settings;
    testsupport::TempDir dataDir; // the profile file's folder, the test's own
    std::filesystem::path previousDataDir;
    std::unique_ptr<engine::App> app;
    engine::HeadlessRenderer* renderer = nullptr;
};

} // namespace gameplay_test
