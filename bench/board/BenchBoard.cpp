// The hint and auto-complete steps on a board in the middle of a game.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "table/board/BoardTemplate.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/model/SolitairePlayingData.h"

namespace {

// The app is a member initialiser, so it already exists when the constructor body creates the
// first game object.
struct MidGame {
    std::unique_ptr<engine::App> app = std::make_unique<engine::App>();
    SolitaireGameplayController* board = nullptr;

    MidGame() {
        engine::Log::SetEcho(false);
        auto* screen = engine::GameObject::Create("Gameplay")->AddComponent<GameplaySceneController>();
        SolitaireGameplayController* templ = BuildBoardTemplate(nullptr, BoardSprites{});
        board = engine::Instantiate(*templ);
        board->gameObject().SetActive(true);
        screen->SolitaireGameplay = board;
        // A fixed start value gives the same shuffle on every run, so timings can be compared. The
        // top byte is used because the low bits of such a generator repeat quickly; the lowest one
        // merely alternates.
        uint32_t state = 12345;
        auto bytes = [&state] {
            state = state * 1664525u + 1013904223u;
            return static_cast<uint8_t>(state >> 24);
        };
        SolitairePlayingSaveData record;
        record.Difficulity = 1;
        for (const SolitaireCardInfo& c : SolitairePlayingData::NewCardListRandomShuffle(bytes))
            record.CardList.push_back({c.ValueNumber(), c.TypeNumber()});
        board->Init(SolitairePlayingData::FromSaveData(record));
        board->Distribute();
        // Play the greedy line for a while: some cards up, some columns moved, the stock turned.
        for (int i = 0; i < 25; ++i) {
            auto next = board->GetFirstHintInfo();
            // With no hint left the board is kept as it stands, so fewer than 25 moves may have
            // been played.
            if (!next) break;
            // The condition groups as (same pile or offset above zero) ? reverse move : hint. Such
            // hints are not played themselves; a reverse move of one card from the holder takes
            // their place.
            auto move = next->From == next->To || next->FromOffset > 0 ? board->Data->Holder.GetReverseMove(1) : *next;
            board->MoveCard(move);
        }
        app->Step(1.0f / 60.0f);
    }
};

// Built on the first call and then shared by both benchmarks. They fetch the board before their
// loops, so the set-up is never timed.
MidGame& Game() {
    static MidGame game;
    return game;
}

// The hint button's step on the board (Hint): the hint listing, then the last hint's animation
// stopped and a new one started, which is most of what it costs.
void BM_HintShownOnBoard(benchmark::State& state) {
    SolitaireGameplayController* board = Game().board;
    for (auto _ : state) benchmark::DoNotOptimize(board->Hint());
}
BENCHMARK(BM_HintShownOnBoard);

// The board's hint listing alone (GetHintInfo): the model's, less the moves a hint never offers.
void BM_HintListingOnBoard(benchmark::State& state) {
    SolitaireGameplayController* board = Game().board;
    for (auto _ : state) benchmark::DoNotOptimize(board->GetHintInfo());
}
BENCHMARK(BM_HintListingOnBoard);

// Auto-complete's next move (GetFirstHintInfo).
void BM_GetFirstHintInfo(benchmark::State& state) {
    SolitaireGameplayController* board = Game().board;
    for (auto _ : state) benchmark::DoNotOptimize(board->GetFirstHintInfo());
}
BENCHMARK(BM_GetFirstHintInfo);

} // namespace
