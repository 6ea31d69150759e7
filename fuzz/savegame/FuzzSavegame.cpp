// Arbitrary bytes as a saved-game line: reading never crashes, a record that reads writes
// back to a line that reads the same, and a game that replays writes back the same line
// and can be taken back move by move.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "table/model/SolitairePlayingData.h"

#include <cstdio>

// Aborts with the line of the broken promise, so a crash file says which one.
#define Check(condition)                                               \
    do {                                                               \
        if (!(condition)) {                                            \
            std::fprintf(stderr, "fuzz_savegame: line %d\n", __LINE__); \
            std::abort();                                              \
        }                                                              \
    } while (false)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    auto record = SolitairePlayingSaveData::FromString(line);
    if (!record) return 0;

    const std::string written = SolitairePlayingSaveData::ToString(*record);
    auto again = SolitairePlayingSaveData::FromString(written);
    Check(again.has_value());
    SolitairePlayingSaveData expected = *record;
    if (!expected.Moves) expected.Moves.emplace(); // no move list writes an empty one
    Check(*again == expected);
    Check(SolitairePlayingSaveData::ToString(*again) == written);

    auto game = SolitairePlayingData::FromSaveData(*record);
    if (!game) return 0;
    SolitairePlayingSaveData clone = game->CloneSaveData();
    clone.Difficulity = record->Difficulity; // the game keeps a draw count below 2 as 1
    Check(SolitairePlayingSaveData::ToString(clone) == written);

    // Take every move back the way the board does.
    auto& stock = game->Holder.Stock();
    while (!game->Moves.empty()) {
        SolitairePlayingData::MoveInfo move = game->Moves.back();
        game->Moves.pop_back();
        if (move.IsShuffle()) {
            stock.RHolderIndex = move.FromOffset;
            game->ApplyShuffle(move.Shuffle->Exchanged());
        } else {
            game->Holder.ReverseMoveCard(move);
        }
        Check(stock.RHolderIndex >= -1 && stock.RHolderIndex < stock.Count());
    }
    Check(stock.RHolderIndex == -1);
    for (size_t i = 0; i < game->CardList.size(); ++i) Check(game->CardList[i] == game->InitCardList[i]);
    return 0;
}
