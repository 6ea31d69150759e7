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

static void BM_Effects(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(sound::Card_Shuffle());
        benchmark::DoNotOptimize(sound::Card_Slide());
        benchmark::DoNotOptimize(sound::Win());
        benchmark::DoNotOptimize(sound::Lose());
    }
}
BENCHMARK(BM_Effects)->Unit(benchmark::kMillisecond);
