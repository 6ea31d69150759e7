// The synthesised sounds. A start makes them one a frame, from the second frame on: every clip of
// the resource folder "Audio/Sound" (the sound table's 14 effects) and every piano note of
// "Audio/Piano", and, when music is on, the table music at once on the second frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/scenes/GameResources.h"
#include "app/sound/SoundSet.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

namespace {

using Clips = engine::Resources<engine::AudioClip>;

// Everything a start synthesises with the default settings (music on), made as a start makes
// it: once, under the game's own resource names (what is made is kept, so one run is one start).
// The time is the sum over the frames; worst_frame_ms is the most one frame pays.
void BM_StartSynthesis(benchmark::State& state) {
    RegisterGameResources();
    using Clock = std::chrono::steady_clock;
    double worst = 0.0;
    int clips = 0;
    auto made = [&](auto&& make) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(make());
        worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ++clips;
    };
    for (auto _ : state) {
        for (const char* folder : {"Audio/Sound", "Audio/Piano"}) {
            for (const std::string& name : Clips::NamesIn(folder)) made([&] { return Clips::Load(name); });
        }
        made([] { return sound::Music(); });
    }
    state.counters["clips"] = clips;
    state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_StartSynthesis)->Iterations(1)->Unit(benchmark::kMillisecond);

// The table music: what the second frame pays when music is on.
void BM_Music(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sound::Music());
}
BENCHMARK(BM_Music)->Unit(benchmark::kMillisecond);

// One piano note: what one frame pays for it. Note 0 is the longest; the top chord plays notes 8
// and 9.
void BM_PianoNote(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(sound::PianoNote(index));
}
BENCHMARK(BM_PianoNote)->ArgName("note")->Arg(0)->Arg(8)->Arg(9)->Unit(benchmark::kMillisecond);

// The shuffle, deal-slide, win and lose effects, one after another.
void BM_Effects(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(sound::Card_Shuffle());
        benchmark::DoNotOptimize(sound::Card_Slide());
        benchmark::DoNotOptimize(sound::Win());
        benchmark::DoNotOptimize(sound::Lose());
    }
}
BENCHMARK(BM_Effects)->Unit(benchmark::kMillisecond);

}  // namespace
