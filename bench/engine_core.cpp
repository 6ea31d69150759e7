// One headless frame of a busy scene: 500 active objects with an Update each, 100 running tweens
// and 50 routines. Target: 0.2 ms median.
#include <benchmark/benchmark.h>

#include <atomic>
#include <algorithm>
#include <cstdlib>
#include <new>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "toolkit/base/TweenActionS.h"

using namespace engine;

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Counts heap allocations, to show the steady frame allocates nothing.
static std::atomic<long> g_allocations{0};
// Replaces the global operator new, so plain new expressions and standard containers in the whole
// program are counted. malloc may return null for zero bytes, which would look like a failure, so
// a zero request asks for one byte. Relaxed order is enough because the counter guards no other
// data.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both delete forms must hand it back to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    // The endless loop keeps the routine alive for the whole run. Build passes i % 3 for 50
    // objects, so 17 wait for the next frame, 17 for 0.05 s and 16 for the end of the frame.
    Routine Loop(int kind) {
        for (;;) {
            ++ticks;
            if (kind == 0) co_await NextFrame{};
            else if (kind == 1) co_await Seconds{0.05f};
            else co_await EndOfFrame{};
        }
    }
};

// The huge length 1e9f keeps the tweens running through the timed frames; with a short one they
// would end and the later frames would cost less.
void Build(bool toolkitTweens) {
    for (int i = 0; i < 500; ++i) {
        auto* parent = GameObject::Create("Pile");
        auto* g = GameObject::Create("Card", &parent->transform());
        g->AddComponent<Spinner>();
        if (i < 100) {
            if (toolkitTweens) {
                Transform* t = &g->transform();
                TweenActionS::addTweenAction(g, [t](float v) { t->localPosition.y = v; }, {0, 100}, 1e9f);
            } else {
                tween::LocalMove(g->transform(), {100, 200, 0}, 1e9f);
            }
        }
        if (i < 50) {
            auto* l = g->AddComponent<Looper>();
            l->StartCoroutine(l->Loop(i % 3));
        }
    }
}

void BM_Frame(benchmark::State& state) {
    App app;
    Build(state.range(0) != 0);
    // Ten steps cover about 0.17 s, so the 0.05 s waits also come round before counting starts.
    for (int i = 0; i < 10; ++i) app.Step(1.0f / 60);  // warm: starts, first allocations
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        app.Step(1.0f / 60);
        ++frames;
    }
    // The max keeps the divisor at one or more if no frame ran.
    state.counters["allocs/frame"] = static_cast<double>(g_allocations.load() - before) / std::max(1L, frames);
    state.SetLabel(state.range(0) ? "TweenActionS" : "engine tweens");
}

}  // namespace

BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
