// One headless frame of a busy scene: 500 active objects with an Update each, 100 running tweens
// and 50 routines, driven by the engine's tweens (TweenActionS:0) or by TweenActionS (:1).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/AllocationCount.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "toolkit/base/TweenActionS.h"

using namespace engine;

namespace {

struct Spinner : Cloneable<Spinner> {
    float angle = 0;
    void Update() override {
        angle += Time::deltaTime();
        transform().localEulerAngles.z = angle;
    }
};

struct Looper : Cloneable<Looper> {
    int ticks = 0;
    // Never returns; `kind` picks the wait between ticks. At the benchmark's 1/60 s frames, 0.05 s
    // spans about three frames, so kind 1 resumes far less often than the other two.
    Routine Loop(int kind) {
        for (;;) {
            ++ticks;
            if (kind == 0) co_await NextFrame{};
            else if (kind == 1) co_await Seconds{0.05f};
            else co_await EndOfFrame{};
        }
    }
};

// The loads overlap: objects 0 to 49 carry a spinner, a tween and a routine, 50 to 99 a spinner
// and a tween, the rest a spinner alone.
void Build(bool toolkitTweens) {
    for (int i = 0; i < 500; ++i) {
        auto* parent = GameObject::Create("Pile");
        auto* g = GameObject::Create("Card", &parent->transform());
        g->AddComponent<Spinner>();
        if (i < 100) {
            if (toolkitTweens) {
                Transform* t = &g->transform();
                // The huge duration keeps the tween from finishing mid-run, so the load stays the
                // same from frame to frame. The lambda holds a bare pointer, so the card must
                // outlive the tween.
                TweenActionS::addTweenAction(g, [t](float v) { t->localPosition.y = v; }, {0, 100}, 1e9f);
            } else {
                tween::LocalMove(g->transform(), {100, 200, 0}, 1e9f);
            }
        }
        if (i < 50) {
            auto* l = g->AddComponent<Looper>();
            // i % 3 spreads the 50 routines over the waits as 17, 17 and 16.
            l->StartCoroutine(l->Loop(i % 3));
        }
    }
}

void BM_Frame(benchmark::State& state) {
    App app;
    Build(state.range(0) != 0);
    for (int i = 0; i < 10; ++i) app.Step(1.0f / 60);  // warm: starts, first allocations
    // Read after the warm-up, so its allocations stay out of the count.
    const long before = bench::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        app.Step(1.0f / 60);
        ++frames;
    }
    // The floor of 1 avoids dividing by zero if no frame ran; 1200 allocations over 600 frames
    // give 2.
    state.counters["allocs/frame"] = static_cast<double>(bench::AllocationCount() - before) / std::max(1L, frames);
    state.SetLabel(state.range(0) ? "TweenActionS" : "engine tweens");
}

}  // namespace

BENCHMARK(BM_Frame)->ArgName("TweenActionS")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
