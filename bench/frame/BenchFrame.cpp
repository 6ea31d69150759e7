// One headless frame of the whole game with screens up: home with the daily calendar open, and
// a dealt game with its in-game settings panel open. No input comes, as on a still screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/scenes/Scenes.h"
#include "engine/ads/AdOverlay.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderers.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "table/board/SolitaireGameplayController.h"
#include "toolkit/base/Locator.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Owns what the engine's global pointers refer to, so one Game at a time may exist, and it must
// outlive the frames stepped on it. Its set-up runs before the timed loop and is not measured.
struct Game {
    std::filesystem::path dir;
    engine::Settings settings;
    std::unique_ptr<engine::Prefs> prefs;
    std::unique_ptr<engine::App> app;

    // The data folder, preferences and settings are in place before the App is made and the first
    // scene loads, so a run starts from a fresh folder instead of a player's saved state.
    Game() {
        engine::Log::SetEcho(false);
        dir = std::filesystem::temp_directory_path() / ("klondike-bench-frame-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Files::SetDataDir(dir);
        prefs = std::make_unique<engine::Prefs>(dir / "prefs.json");
        prefs->SetInt("SOUND_STATUS_KEY", 0);
        prefs->SetInt("MUSIC_STATUS_KEY", 0);
        engine::Prefs::SetCurrent(prefs.get());
        settings.LoadFile(engine::Settings::DefaultFile());
        engine::Settings::SetCurrent(&settings);
        engine::Screen::SetSize(540, 960);
        DefineSortingLayers();
        app = std::make_unique<engine::App>();
        app->SetRenderer(std::make_unique<engine::HeadlessRenderer>());
        engine::ui::InstallUi();
        RegisterScenes();
        engine::SceneManager::LoadScene(0);
        // About 480 steps at 1/60 s, run back to back, to let the first scene settle and its
        // screens come up.
        Step(8.0f);
    }
    // The App goes first, while the preferences and settings it may use are still there. The
    // global pointers are then cleared before the members they point to are destroyed. Passing an
    // error code keeps remove_all from throwing out of the destructor on a file system error.
    ~Game() {
        app.reset();
        engine::SceneManager::Clear();
        engine::Settings::SetCurrent(nullptr);
        engine::Prefs::SetCurrent(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Advances game time, not wall time: 0.3 s is about 18 steps, run without any pause.
    void Step(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) app->Step(kFrame);
    }
    // Steps with wall time given to the ad network's thread until `done` holds (at most 5 s).
    template <class F>
    bool WaitFor(F done) {
        // Each pass adds 1/60 s of game time but sleeps for only 300 microseconds, so game time
        // can run well ahead of the wall clock. The limit is in wall time because the awaited
        // thread lives by it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < until) {
            app->Step(kFrame);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // Asked once more, so a condition met by the last step still counts; false means the time
        // ran out.
        return done();
    }
    // Calls the button directly, without going through mouse input. A missing root, path or button
    // gives false and no steps are run; otherwise 0.3 s of game time follows for the press to take
    // effect.
    bool Press(const char* root, const char* path) {
        engine::GameObject* go = engine::GameObject::Find(root);
        engine::Transform* t = go ? go->transform().Find(path) : nullptr;
        auto* button = t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr;
        if (!button) return false;
        button->Press();
        Step(0.3f);
        return true;
    }
    GameplaySceneController* Driver() const { return CoreGame::Locator<GameplaySceneController>::Instance(); }
};

void RunFrames(benchmark::State& state, engine::App& app) {
    for (auto _ : state) app.Step(kFrame);
}

void BM_HomeWithCalendarFrame(benchmark::State& state) {
    Game game;
    // Without this check, a home screen with no calendar would be timed and reported as the
    // heavier one.
    if (!engine::GameObject::Find("Daily Challenge Canvas")) {
        state.SkipWithError("no calendar");
        return;
    }
    RunFrames(state, *game.app);
}
// The function runs anew for each repetition, so the five results come from separately built
// games.
BENCHMARK(BM_HomeWithCalendarFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_GameWithSettingsPanelFrame(benchmark::State& state) {
    Game game;
    engine::Transform* close = engine::GameObject::Find("Daily Challenge Canvas")
                                   ? engine::GameObject::Find("Daily Challenge Canvas")->transform().Find("Daily Challenge/Panel/Close")
                                   : nullptr;
    // A missing calendar is no error here, since the game can be started without closing it.
    if (close) close->gameObject().GetComponent<engine::ui::Button>()->Press();
    game.Step(0.3f);
    if (!game.Press("Home Canvas", "Group Control Button/Classic")) {
        state.SkipWithError("no classic button");
        return;
    }
    game.Step(1.0f);
    // The new deal's interstitial, once it shows.
    game.WaitFor([] {
        engine::ads::AdOverlay* o = engine::ads::AdOverlay::Find();
        return o && o->fullScreenOpen();
    });
    // The result of the wait is not needed: if no ad came up in 5 s, there is nothing to close and
    // the run goes on.
    if (engine::ads::AdOverlay* o = engine::ads::AdOverlay::Find(); o && o->fullScreenOpen()) o->Close();
    game.Step(3.0f);
    GameplaySceneController* driver = game.Driver();
    // OpenSettings is a callable that may be unset, so it is tested along with the controller and
    // its board before the call.
    if (!driver || !driver->SolitaireGameplay || !driver->OpenSettings) {
        state.SkipWithError("no game");
        return;
    }
    driver->OpenSettings();
    game.Step(1.0f);
    RunFrames(state, *game.app);
}
BENCHMARK(BM_GameWithSettingsPanelFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
