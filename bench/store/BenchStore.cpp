// The save after every move, on a preferences file as a player who has played a while has it (300
// levels of stars, a year of daily wins, the statistics record, a saved game of 250 moves): what the
// frame pays with the writer thread, and, to show why the writer is there, the whole file
// serialised, written and synced in the frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/FileWriter.h"
#include "engine/store/Prefs.h"
#include "engine/store/StoreLog.h"

namespace {

std::filesystem::path BenchDir() {
    static const std::filesystem::path dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bench-store-XXXXXX").string();
        std::filesystem::path made = ::mkdtemp(tmpl.data());
        static const std::filesystem::path cleanup = made;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(cleanup, ec);
        });
        return made;
    }();
    return dir;
}

// A saved-game line of `moves` moves: the header fields, the deal, 13 characters a move.
std::string SavedGame(int moves) {
    std::string line = "412.5";
    for (int i = 0; i < 14; ++i) line += "\xC3\xBE" + std::to_string(i * 37);
    line += "\xC3\xBE" + std::string(104, 'a');
    line += "\xC3\xBE" + std::string(static_cast<std::size_t>(moves) * 13, 'm');
    return line;
}

void FillRealistic(engine::Prefs& p) {
    for (int page = 0; page < 15; ++page)
        for (int l = 0; l < 20; ++l) p.SetInt("stage" + std::to_string(page) + "lv" + std::to_string(l), (page + l) % 4);
    for (int day = 0; day < 365; ++day) p.SetInt("daily_2026_" + std::to_string(day), day % 2);
    for (const char* k : {"currentlv", "totalunlock", "modegame", "currentPageSelect", "cureentLevelSelect",
                          "isMiniGame", "first_time_play", "key_rating_count", "IS_RIGHT_HAND", "Music", "Sound"})
        p.SetInt(k, 1);
    for (int i = 0; i < 10; ++i) p.SetFloat("TOP_TIME_" + std::to_string(i), 100.0f + static_cast<float>(i));
    p.SetString("LOCAL_USER_STATS",
                R"({"played":812,"day_play":40,"win_classic":300,"win_stage":120,"lose":380,"win":432,"shuffle":9,"undo":3,"hint":2,"score":52000})");
    p.SetString("LOCAL_ACCOUNT_NAME", "Player");
}

// A move's save as the frame pays it: the saved game set and the store saved, with the writer
// thread idle, as it is between two moves (the write it then makes is not timed).
void BM_MoveSaveFrameCost(benchmark::State& state) {
    engine::SetStoreLogSink([](std::string_view) {});
    engine::FileWriter writer;
    engine::Prefs p(BenchDir() / "prefs.json");
    p.SetWriter(&writer);
    FillRealistic(p);
    p.Save();  // the first save hands the writer every value
    const std::string line = SavedGame(250);
    for (auto _ : state) {
        state.PauseTiming();
        writer.Flush();
        state.ResumeTiming();
        p.SetString("SGP", line);
        benchmark::DoNotOptimize(p.Save());
    }
    writer.Flush();
    state.counters["file_bytes"] = static_cast<double>(p.Serialize().size());
}
BENCHMARK(BM_MoveSaveFrameCost)->Unit(benchmark::kMicrosecond);

// The same save without the writer: the whole file serialised, written to a temporary, synced and
// renamed in the frame (0.5 to 1 ms here, more when the disk is busy).
void BM_MoveSaveSyncedInFrame(benchmark::State& state) {
    engine::SetStoreLogSink([](std::string_view) {});
    engine::Prefs p(BenchDir() / "prefs-synced.json");
    FillRealistic(p);
    const std::string line = SavedGame(250);
    for (auto _ : state) {
        p.SetString("SGP", line);
        benchmark::DoNotOptimize(p.Save());
    }
}
BENCHMARK(BM_MoveSaveSyncedInFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
