// One headless frame during the win cascade, with landing effects of every kind bursting around it.
#include <benchmark/benchmark.h>

#include <string>

#include "app/art/ArtCatalogue.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderers.h"
#include "engine/render/SortingLayers.h"
#include "table/board/SolitaireGameplayController.h"
#include "app/scenes/EffectsSceneData.h"
#include "table/effects/SfxSolitaireManager.h"
#include "app/scenes/tools/CascadeCatalogue.h"
#include "app/scenes/GameResources.h"

using namespace engine;

// The app and scene are locals, so each repetition starts from a newly built one instead of
// inheriting effects from the last.
static void BM_WinCascadeFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Screen::SetSize(540, 960);
    SortingLayers::Define({"Background", "Default", "Effects"});
    App app;
    app.SetRenderer(std::make_unique<HeadlessRenderer>());

    art::ArtCatalogue artCat;
    BuildCascadeCatalogue(artCat);
    RegisterGameResources();
    EffectsSceneData::BuildSfxSolitaireManager();
    // Four tagged objects in a row, at x = 0, 148, 296 and 444, each with one child.
    for (int i = 0; i < 4; ++i) {
        GameObject* f = GameObject::Create("F" + std::to_string(i));
        f->tag = "Foundation";
        f->transform().localPosition = {148.0f * i, 700.0f, 0.0f};
        GameObject::Create("slot", &f->transform());
    }
    const float dt = 1.0f / 60.0f;
    app.Step(dt);

    // Starts out true so that the first pass through the loop launches a cascade.
    bool done = true;
    int frame = 0;
    auto start = [&] {
        // Cleared before the launch, so that a finish reported during the 70 warm-up frames isn't
        // overwritten.
        done = false;
        SfxSolitaireManager::ShowEffectCard(6, 0.0f, [&] { done = true; });
        app.StepFrames(70, dt);  // past the opening wait: cards in flight from here on
    };
    for (auto _ : state) {
        // Restarts, warm-up frames and new bursts happen with the clock stopped; only the single
        // Step at the end is measured.
        state.PauseTiming();
        if (done) start();
        // Frames 0, 20, 40 and so on launch ten effects, kinds 0 to 9, spread from x = -450 to 450
        // with y cycling through -500, -460 and -420.
        if (frame++ % 20 == 0) {
            for (int k = 0; k < 10; ++k)
                SfxSolitaireManager::ShowEffect(static_cast<SfxSolitaireManager::SFX>(k),
                                                {-450.0f + 100.0f * k, -500.0f + 40.0f * (k % 3), 0.0f}, 1.0f);
        }
        state.ResumeTiming();
        app.Step(dt);
    }
}
BENCHMARK(BM_WinCascadeFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
