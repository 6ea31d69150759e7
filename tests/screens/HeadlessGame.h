#pragma once
// What every headless run of the game in these tests shares: the process-wide state the game reads
// pointed at the test's own and put back after, and a fresh app to run it in.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderers.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "tests/engine/store/TempDir.h"
#include "tests/screens/ShotPath.h"

namespace testgame {

// Points the game at `prefs`, `settings` and the data folder `dataDir` on a portrait screen, with
// the log kept quiet; the data folder it replaced, for PutBack.
inline std::filesystem::path UseOwn(engine::Prefs& prefs, engine::Settings& settings,
                                    const std::filesystem::path& dataDir) {
    engine::Log::SetEcho(false);
    std::filesystem::path previousDataDir = engine::Files::DataDir();
    engine::Files::SetDataDir(dataDir);
    engine::Prefs::SetCurrent(&prefs);
    engine::Settings::SetCurrent(&settings);
    engine::Screen::SetSize(540, 960);
    return previousDataDir;
}

// Closes the app first (its objects may still read the settings as they go), then undoes UseOwn.
inline void PutBack(std::unique_ptr<engine::App>& app, const std::filesystem::path& previousDataDir) {
    app.reset();
    engine::SceneManager::Clear();
    engine::Settings::SetCurrent(nullptr);
    engine::Prefs::SetCurrent(nullptr);
    engine::Files::SetDataDir(previousDataDir);
    engine::Log::SetEcho(true);
}

// A new headless app in `app`'s place, the last one closed first and the game's statics reset, as
// at a fresh start of the executable; the renderer that keeps its frames.
inline engine::HeadlessRenderer* OpenHeadlessApp(std::unique_ptr<engine::App>& app) {
    app.reset();
    engine::SceneManager::Clear();
    GameplaySceneController::ResetStatics();
    app = std::make_unique<engine::App>();
    auto renderer = std::make_unique<engine::HeadlessRenderer>();
    engine::HeadlessRenderer* frames = renderer.get();
    app->SetRenderer(std::move(renderer));
    return frames;
}

// What a test of the headless game keeps: its own preferences, settings and data folder, and the
// app with the renderer that keeps its frames.
class OwnGame {
protected:
    // A player with the music off and hints and undos to spend (a new account has none).
    void QuietPlayerWithHints() {
        prefs.SetInt("MUSIC_STATUS_KEY", 0);
        prefs.SetString("LOCAL_USER_STATS", R"({"hint":3,"undo":3})");
    }
    void UseOwn() { previousDataDir = testgame::UseOwn(prefs, settings, dataDir.path()); }
    void PutBack() { testgame::PutBack(app, previousDataDir); }
    void OpenApp() { renderer = OpenHeadlessApp(app); }
    // The last frame, rasterised.
    void Save(const char* name) const { EXPECT_TRUE(testshots::SaveShot(renderer->drawList(), name)); }

    engine::Prefs prefs;
    engine::Settings settings;
    testsupport::TempDir dataDir;  // the profile file's folder, the test's own
    std::filesystem::path previousDataDir;
    std::unique_ptr<engine::App> app;
    engine::HeadlessRenderer* renderer = nullptr;
};

}  // namespace testgame
