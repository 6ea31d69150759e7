// Screenshot mode from start to the written file, and the draw list of a dealt classic game: built
// each frame, and rasterised by the software rasteriser that screenshots use (the window draws
// with SDL's renderer instead).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/Game.h"
#include "bench/HeadlessGame.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderers.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Settings.h"

using namespace engine;

namespace {

double ChildCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The whole screenshot mode as a process: exec, start-up, first scene, one frame, PNG written. The
// CPU column is this program's, which only waits; game_cpu_ms is the CPU the game's process used
// (user and system, a run).
void BM_ScreenshotProcess(benchmark::State& state) {
    const auto png = std::filesystem::temp_directory_path() / ("bench_shot_" + std::to_string(getpid()) + ".png");
    const std::string cmd = "env -u DISPLAY SDL_VIDEODRIVER=dummy '" KLONDIKE_EXE "' --screenshot '" + png.string() + "'";
    const double before = ChildCpuSeconds();
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("klondike failed");
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_cpu_ms"] = (ChildCpuSeconds() - before) * 1000.0 / runs;
    std::filesystem::remove(png);
}
BENCHMARK(BM_ScreenshotProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

// In-process: App, first scene built, one frame stepped and rasterised (no file). Text is laid
// out afresh each time, as at start-up.
void BM_StartupToFirstFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Settings settings;
    PrepareGame(Options{}, settings);
    for (auto _ : state) {
        TextRenderer::Shared().ClearCache();
        Image frame;
        if (!DrawFirstFrame(0.0f, frame)) state.SkipWithError("no frame");
        benchmark::DoNotOptimize(frame.rgba.data());
    }
    // The settings object is a local, so the global pointer is cleared before it goes out of
    // scope.
    Settings::SetCurrent(nullptr);
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

// The game's frame on a classic deal just dealt (the board with its 52 cards, the piles, the
// background, the bottom buttons and the score and clock labels), at the window's 540x960.
bench::HeadlessGame& DealtGame() {
    static bench::HeadlessGame game;
    static const bool dealt = game.StartClassic();
    (void)dealt;
    return game;
}

void BM_DealtBoardDrawList(benchmark::State& state) {
    bench::HeadlessGame& game = DealtGame();
    if (!game.Board()) {
        state.SkipWithError("no game");
        return;
    }
    DrawList list;
    for (auto _ : state) {
        BuildDrawList(list, Viewport::Current().scale);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_DealtBoardDrawList)->Unit(benchmark::kMicrosecond);

void BM_DealtBoardScreenshotRasterize(benchmark::State& state) {
    bench::HeadlessGame& game = DealtGame();
    if (!game.Board()) {
        state.SkipWithError("no game");
        return;
    }
    DrawList list;
    BuildDrawList(list, Viewport::Current().scale);
    Image frame;
    for (auto _ : state) {
        SoftwareRenderer::Rasterize(list, Viewport::Current(), frame);
        benchmark::DoNotOptimize(frame.rgba.data());
    }
}
BENCHMARK(BM_DealtBoardScreenshotRasterize)->Unit(benchmark::kMillisecond);

}  // namespace
