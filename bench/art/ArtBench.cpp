// The generated art: a face set, the card backs and a background at two sizes, what the first
// frame draws, and the button icons.
#include <benchmark/benchmark.h>

#include "app/art/ArtCatalogue.h"
#include "app/art/CardArt.h"

namespace {

void BM_FaceSet(benchmark::State& state) {
    const int set = static_cast<int>(state.range(0));
    const float scale = static_cast<float>(state.range(1)) / 100.0f;
    for (auto _ : state) benchmark::DoNotOptimize(art::FaceSet(set, scale));
}
BENCHMARK(BM_FaceSet)->ArgNames({"set", "scale_pct"})->Args({0, 100})->Args({1, 100})->Args({0, 200})->Unit(benchmark::kMillisecond);

void BM_CardBack(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(art::CardBack(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_CardBack)->ArgName("back")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_Background(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = w * 16 / 9;
    for (auto _ : state) benchmark::DoNotOptimize(art::Background(0, w, h));
}
BENCHMARK(BM_Background)->ArgName("width")->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

// What the first frame pays (cards at 1x and 2x, background at half the reference size): the
// seven cards face up after a deal, the back, the background and the table markers.
void BM_StartupArt(benchmark::State& state) {
    for (auto _ : state) {
        art::ArtCatalogue cat(static_cast<float>(state.range(0)) / 100.0f);
        // A fresh deal shows seven cards face up.
        for (int value = 0; value < 7; ++value) benchmark::DoNotOptimize(cat.Face(0, value % 4, value * 2).rgba.data());
        benchmark::DoNotOptimize(cat.GetCardBack(0).rgba.data());
        benchmark::DoNotOptimize(cat.GetBackGround(0).rgba.data());
        benchmark::DoNotOptimize(cat.StockPlaceholder().rgba.data());
        benchmark::DoNotOptimize(cat.FoundationMarker().rgba.data());
    }
}
BENCHMARK(BM_StartupArt)->ArgName("scale_pct")->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_Icons(benchmark::State& state) {
    for (auto _ : state) {
        for (art::Icon i : {art::Icon::NewGame, art::Icon::Hint, art::Icon::Undo, art::Icon::Settings,
                            art::Icon::Back, art::Icon::Home, art::Icon::Shuffle})
            benchmark::DoNotOptimize(art::IconImage(i));
        benchmark::DoNotOptimize(art::Star());
    }
}
BENCHMARK(BM_Icons)->Unit(benchmark::kMillisecond);

}  // namespace
