// One headless frame of the whole game with screens up: home with the daily calendar open, and
// a dealt game with its in-game settings panel open. No input comes, as on a still screen.
#include <benchmark/benchmark.h>

#include "bench/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "screens/gameplay/GameplaySceneController.h"

namespace {

using bench::HeadlessGame;

void RunFrames(benchmark::State& state, engine::App& app) {
    for (auto _ : state) app.Step(HeadlessGame::kFrame);
}

void BM_HomeWithCalendarFrame(benchmark::State& state) {
    HeadlessGame game;
    if (!engine::GameObject::Find("Daily Challenge Canvas")) {
        state.SkipWithError("no calendar");
        return;
    }
    RunFrames(state, game.app());
}
BENCHMARK(BM_HomeWithCalendarFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_GameWithSettingsPanelFrame(benchmark::State& state) {
    HeadlessGame game;
    GameplaySceneController* driver = game.StartClassic() ? game.Driver() : nullptr;
    if (!driver || !driver->OpenSettings) {
        state.SkipWithError("no game");
        return;
    }
    driver->OpenSettings();
    game.Step(1.0f);
    RunFrames(state, game.app());
}
BENCHMARK(BM_GameWithSettingsPanelFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
