#include <benchmark/benchmark.h>

#include "app/sound/SoundSet.h"

// Every clip is built at start-up, so this is start-up time.
static void BM_SynthesizeAll(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sound::SynthesizeAll());
}
BENCHMARK(BM_SynthesizeAll)->Unit(benchmark::kMillisecond);

static void BM_Music(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sound::Music());
}
BENCHMARK(BM_Music)->Unit(benchmark::kMillisecond);

static void BM_PianoNotes(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sound::Piano_Notes());
}
BENCHMARK(BM_PianoNotes)->Unit(benchmark::kMillisecond);

// One note: what a frame pays when a note is made the moment it is first played. Note 0 is the
// longest; the top chord plays notes 8 and 9.
static void BM_PianoNote(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(sound::PianoNote(index));
}
BENCHMARK(BM_PianoNote)->Arg(0)->Arg(8)->Arg(9)->Unit(benchmark::kMillisecond);

static void BM_Effects(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(sound::Card_Shuffle());
        benchmark::DoNotOptimize(sound::Card_Slide());
        benchmark::DoNotOptimize(sound::Win());
        benchmark::DoNotOptimize(sound::Lose());
    }
}
BENCHMARK(BM_Effects)->Unit(benchmark::kMillisecond);
