// The model's hot paths: the greedy play-out that checks easy deals, the worst case of the
// checked easy deal, and writing and reading back a saved game.
#include <benchmark/benchmark.h>

#include <vector>

#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitaireRandom.h"

namespace {

std::vector<std::vector<SolitaireCardInfo>> EasyDeals() {
    SolitaireRandom random(2024);
    std::vector<std::vector<SolitaireCardInfo>> deals;
    for (int i = 0; i < 64; ++i) deals.push_back(SolitairePlayingData::NewRandomCardList(0.0f, random));
    return deals;
}

void BM_IsSolveable(benchmark::State& state) {
    const int draw = static_cast<int>(state.range(0));
    const auto deals = EasyDeals();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolitairePlayingData::isSolveable(deals[i++ % deals.size()], draw));
    }
}
BENCHMARK(BM_IsSolveable)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// 100 play-outs that all fail, then the 101st deal: the most a stage start can cost.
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
BENCHMARK(BM_AccuratedWorstCase)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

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
