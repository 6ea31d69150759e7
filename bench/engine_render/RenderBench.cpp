/*
 * Times drawing at four depths, from a whole game process down to filling the pixels of one frame.
 * The process run goes through the shell and judges by the exit code, while the others call the
 * engine directly in this process. The two board runs build the same fixed scene and split its
 * frame in two: one times collecting the draw items, the other times turning a ready list into an
 * image. Scene building stays outside the timed loop there, but is part of what the start-up run
 * measures.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/Game.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderers.h"
#include "engine/render/Shapes.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/store/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The whole screenshot mode as a process: exec, start-up, first scene, one frame, PNG written.
void BM_ScreenshotProcess(benchmark::State& state) {
    // The process id in the name keeps two runs at the same time from writing the same picture.
    const auto png = std::filesystem::temp_directory_path() / ("bench_shot_" + std::to_string(getpid()) + ".png");
    // KLONDIKE_EXE is a macro that must expand to a string literal, since it is joined to its
    // neighbours at compile time. The single quotes keep paths with spaces whole in the shell.
    // With DISPLAY unset and SDL's dummy driver, no real window opens.
    const std::string cmd = "env -u DISPLAY SDL_VIDEODRIVER=dummy '" KLONDIKE_EXE "' --screenshot '" + png.string() + "'";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("klondike failed");
    }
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

// A board's worth of sprites (52 cards, 13 pile markers) under a UI bar: the draw list of one
// headless frame, and the same frame rasterised.
struct Board {
    // As a member, the App exists before the constructor body creates the first object, and it
    // outlives that body.
    App app;
    Board() {
        Screen::SetSize(540, 960);
        SortingLayers::Define({"Background", "Default", "Cards", "Effects", "UI"});
        auto card = Sprite::FromImage(MakeRoundedRect(136, 190, 11, Color{0.98f, 0.98f, 0.96f, 1}, 1,
                                                      Color{0.74f, 0.74f, 0.71f, 1}), "card");
        for (int i = 0; i < 65; ++i) {
            auto* go = GameObject::Create("Card" + std::to_string(i));
            // Seven cards to a row, with rows 58 apart: card 8 is in column 1 of row 1, at x =
            // -450 + 148 = -302 and y = 600 - 58 = 542.
            go->transform().localPosition = {-450.0f + (i % 7) * 148.0f, 600.0f - (i / 7) * 58.0f, 0};
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->sprite = card;
            sr->sortingLayerName = "Cards";
            // All cards share one layer, so the rising order decides which of two overlapping
            // cards lies on top.
            sr->sortingOrder = i;
        }
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::RectTransform>();
        canvas->AddComponent<ui::Canvas>();
        auto* bar = GameObject::Create("Bar", &canvas->transform());
        auto* rt = bar->AddComponent<ui::RectTransform>();
        // The anchors span the full width at the bottom edge, so a size delta of 0 in x adds
        // nothing to that width and 180 is the height. With a centred pivot, the offset of 90
        // makes the bar cover 0 to 180.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 0};
        rt->sizeDelta = {0, 180};
        rt->SetAnchoredPosition({0, 90});
        bar->AddComponent<ui::Image>()->sprite = MakeRoundedSprite(32, Color{0.06f, 0.08f, 0.11f, 0.92f});
        for (int i = 0; i < 5; ++i) {
            auto* label = GameObject::Create("Label" + std::to_string(i), &bar->transform());
            auto* lrt = label->AddComponent<ui::RectTransform>();
            lrt->sizeDelta = {200, 60};
            // Five labels 216 apart, centred on the bar: -432, -216, 0, 216 and 432.
            lrt->SetAnchoredPosition({-432.0f + i * 216.0f, 0});
            label->AddComponent<ui::Text>()->text = "Button " + std::to_string(i);
        }
    }
};

void BM_BoardDrawList(benchmark::State& state) {
    Log::SetEcho(false);
    Board board;
    DrawList list;
    for (auto _ : state) {
        BuildDrawList(list, 0.5f);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_BoardDrawList)->Unit(benchmark::kMicrosecond);

void BM_BoardRasterize(benchmark::State& state) {
    Log::SetEcho(false);
    Board board;
    DrawList list;
    // Built once before the loop, so the timing below covers rasterising without the list.
    BuildDrawList(list, 0.5f);
    Image frame;
    for (auto _ : state) {
        SoftwareRenderer::Rasterize(list, Viewport::Current(), frame);
        benchmark::DoNotOptimize(frame.rgba.data());
    }
}
BENCHMARK(BM_BoardRasterize)->Unit(benchmark::kMillisecond);

}  // namespace
