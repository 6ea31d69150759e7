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
#include "tests/screens/HeadlessGame.h"
#include "tests/screens/ShotPath.h"
#include "toolkit/base/Locator.h"

namespace gameplay_test {

class GameplaySceneShot : public ::testing::Test, protected testgame::OwnGame {
protected:
    void SetUp() override {
        QuietPlayerWithHints();
        UseOwn();
        engine::SortingLayers::Define({"Background", "Default", "Cards", "Effects", "UI"});
        OpenApp();
        engine::ui::InstallUi();
        engine::SceneManager::Register({"Gameplay", 0, &BuildGameplayScene});
        ASSERT_TRUE(engine::SceneManager::LoadScene(0));
        Step(0.1f);
    }
    void TearDown() override { PutBack(); }
    virtual void Step(float seconds) = 0;
    GameplaySceneController* Driver() { return CoreGame::Locator<GameplaySceneController>::Instance(); }
};

} // namespace gameplay_test
