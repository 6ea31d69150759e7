// The model's hot paths: the greedy play-out that checks easy deals, the worst case of the
// checked easy deal, the hint listing on a game in progress, and writing and reading back a
// saved game.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/AllocationCount.h"
#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitaireRandom.h"

namespace {

std::vector<std::vector<SolitaireCardInfo>> EasyDeals() {
    SolitaireRandom random(2024);
    std::vector<std::vector<SolitaireCardInfo>> deals;
    for (int i = 0; i < 1024; ++i) deals.push_back(SolitairePlayingData::NewRandomCardList(0.0f, random));
    return deals;
}

// One greedy play-out of an easy deal, 1024 deals in turn (so the branch predictor cannot learn
// them); moves/playout and allocs/move show what a move costs and that it allocates nothing.
void BM_IsSolveable(benchmark::State& state) {
    const int draw = static_cast<int>(state.range(0));
    const auto deals = EasyDeals();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolitairePlayingData::isSolveable(deals[i++ % deals.size()], draw));
    }
    long moves = 0;
    const long before = bench::AllocationCount();
    for (const auto& deal : deals) moves += SolitairePlayingData::PlayOut(deal, draw).moves;
    const long allocations = bench::AllocationCount() - before;
    state.counters["moves/playout"] = static_cast<double>(moves) / static_cast<double>(deals.size());
    state.counters["allocs/move"] = static_cast<double>(allocations) / static_cast<double>(moves);
}
BENCHMARK(BM_IsSolveable)->ArgName("draw")->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// 100 play-outs that all fail, then the 101st deal: the most a stage start can cost (101 easy
// deals made, 100 of them played out).
void BM_AccuratedWorstCase(benchmark::State& state) {
    const int draw = static_cast<int>(state.range(0));
    SolitaireRandom random(7);
    auto failing = [](std::span<const SolitaireCardInfo> cards, int d) {
        benchmark::DoNotOptimize(SolitairePlayingData::isSolveable(cards, d));
        return false;
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolitairePlayingData::NewRandomCardListAccurated(draw, 0.0f, random, failing));
    }
}
BENCHMARK(BM_AccuratedWorstCase)->ArgName("draw")->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// A shuffled deck 25 greedy moves in: some cards up, some columns moved, the stock turned.
std::unique_ptr<SolitairePlayingData> MidGame() {
    uint32_t state = 12345;
    auto bytes = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<uint8_t>(state >> 24);
    };
    auto game = std::make_unique<SolitairePlayingData>(SolitairePlayingData::NewCardListRandomShuffle(bytes), 1);
    for (int i = 0; i < 25; ++i) {
        auto next = game->GetHintInfo();
        if (!next) break;
        SolitairePlayingData::MoveInfo move =
            next->From == next->To || next->FromOffset > 0 ? game->Holder.GetReverseMove(1) : *next;
        game->Holder.MoveCard(move);
        game->Moves.push_back(move);
    }
    return game;
}

// Every hint move of a game in progress, as the hint button lists them (model only: no board, no
// animation), into a list that keeps its room from one listing to the next.
void BM_HintListing(benchmark::State& state) {
    auto game = MidGame();
    std::vector<SolitairePlayingData::MoveInfo> moves;
    for (auto _ : state) {
        game->Holder.GetAllAvailableHintMove(game->Difficulity, moves);
        benchmark::DoNotOptimize(moves.data());
    }
    state.counters["moves"] = static_cast<double>(moves.size());
}
BENCHMARK(BM_HintListing);

// A 300-move game: the play-out's moves and draws, with rising scores.
SolitairePlayingSaveData LongGame() {
    SolitaireRandom random(31);
    auto deal = SolitairePlayingData::NewRandomCardList(0.0f, random);
    SolitairePlayingData game(deal, 1);
    int score = 0;
    while (game.Moves.size() < 300) {
        auto move = game.GetHintInfo();
        SolitairePlayingData::MoveInfo m;
        if (move && !(move->From->type == SolitaireHolderInfo::Type::Reverse && move->FromOffset != 0)) {
            m = *move;
        } else {
            m = game.Holder.GetReverseMove(1);
            if (!game.Holder.isMoveCorrect(m)) break;
        }
        game.Holder.MoveCard(m);
        m.score = score += 3;
        m.comboIndex = static_cast<int32_t>(game.Moves.size() % 6);
        game.Moves.push_back(m);
    }
    auto record = game.CloneSaveData();
    // Pad with draw records so the count is exact whatever the play-out did.
    while (record.Moves->size() < 300) record.Moves->push_back(record.Moves->back());
    return record;
}

// A 300-move saved game written as its line and read back into a record.
void BM_SaveGameWriteAndRead(benchmark::State& state) {
    const SolitairePlayingSaveData record = LongGame();
    for (auto _ : state) {
        std::string line = SolitairePlayingSaveData::ToString(record);
        auto back = SolitairePlayingSaveData::FromString(line);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_SaveGameWriteAndRead)->Unit(benchmark::kMicrosecond);

}  // namespace
