// Conversions between a running game and its saved-game record.
#include <array>

#include "table/model/SolitaireLog.h"
#include "table/model/SolitaireMoveNumbers.h"
#include "table/model/SolitairePlayingData.h"

using Save = SolitairePlayingSaveData;

// The current piles are not written: FromSaveData gets them back by dealing the initial list again
// and replaying the moves in order.
SolitairePlayingSaveData SolitairePlayingData::CloneSaveData() const {
    Save r;
    r.Time = Time;
    r.Difficulity = Difficulity;
    CopyMoveNumbers(r, *this);
    r.Combo_Icon_C = Combo_Icon_C, r.Combo_Icon_O1 = Combo_Icon_O1, r.Combo_Icon_M = Combo_Icon_M;
    r.Combo_Icon_B = Combo_Icon_B, r.Combo_Icon_O2 = Combo_Icon_O2;
    r.CardList.reserve(InitCardList.size());
    // InitCardList, not CardList, because the replay has to start from the deal as it was before
    // any reshuffle.
    for (const SolitaireCardInfo* card : InitCardList) r.CardList.push_back({card->ValueNumber(), card->TypeNumber()});
    // The list is present even for a game without moves; FromSaveData also accepts a record with
    // no list.
    auto& moves = r.Moves.emplace();
    moves.reserve(Moves.size());
    for (const MoveInfo& m : Moves) {
        Save::MoveInfo& s = moves.emplace_back();
        s.FromOffset = m.FromOffset;
        // Pile pointers mean nothing outside this game, so each pile is stored as its type and
        // index.
        s.FromHolderIndex = m.From->Index;
        s.FromHolderType = static_cast<int32_t>(m.From->type);
        s.ToHolderIndex = m.To->Index;
        s.ToHolderType = static_cast<int32_t>(m.To->type);
        if (m.Shuffle) {
            for (const auto& pair : m.Shuffle->Switches) {
                // Pairs are flattened: (3, 7), (7, 3) is stored as 3, 7, 7, 3.
                s.Shuffle.push_back(pair.FromIndex);
                s.Shuffle.push_back(pair.ToIndex);
            }
        }
        CopyMoveNumbers(s, m);
    }
    return r;
}

// The result points into the piles of `game`, so it must not outlive it. Whether the move is legal
// is left to FromSaveData.
std::optional<SolitairePlayingData::MoveInfo> SolitairePlayingData::SaveMoveToMoveInfo(SolitairePlayingData& game,
                                                                                       const Save::MoveInfo& saved) {
    auto pile = [&](int32_t type, int32_t index) -> SolitaireHolderInfo* {
        // This check has to come first, as the index goes straight into a subscript below.
        if (!Save::isPileValid(type, index)) return nullptr;
        if (type == 0) return &game.Holder.PlayHolders[static_cast<size_t>(index)];
        if (type == 1) return &game.Holder.ResultHolders[static_cast<size_t>(index)];
        return &game.Holder.Stock();
    };
    MoveInfo move;
    move.From = pile(saved.FromHolderType, saved.FromHolderIndex);
    move.To = pile(saved.ToHolderType, saved.ToHolderIndex);
    // An odd count must stop here, since the loop below reads slots i and i + 1 together.
    if (move.From == nullptr || move.To == nullptr || saved.Shuffle.size() % 2 != 0) return std::nullopt;
    move.FromOffset = saved.FromOffset;
    if (!saved.Shuffle.empty()) {
        auto& info = move.Shuffle.emplace();
        for (size_t i = 0; i < saved.Shuffle.size(); i += 2) info.Switches.push_back({saved.Shuffle[i], saved.Shuffle[i + 1]});
    }
    CopyMoveNumbers(move, saved);
    return move;
}

std::unique_ptr<SolitairePlayingData> SolitairePlayingData::FromSaveData(const SolitairePlayingSaveData& record) {
    if (record.CardList.size() != 52) return nullptr;
    std::vector<SolitaireCardInfo> cards;
    cards.reserve(52);
    std::array<bool, 52> seen{};
    for (const Save::CardInfo& c : record.CardList) {
        if (c.value < 0 || c.value > 12 || c.type < 0 || c.type > 3) return nullptr;
        // With both ranges checked, the index runs from 0 to 51 (value 12, type 3 gives 51), so 52
        // cards without a repeat are the full deck.
        bool& slot = seen[static_cast<size_t>(c.value * 4 + c.type)];
        if (slot) return nullptr;
        slot = true;
        cards.emplace_back(static_cast<SolitaireCardInfo::Value>(c.value), static_cast<SolitaireCardInfo::Type>(c.type));
    }
    auto game = std::make_unique<SolitairePlayingData>(cards, record.Difficulity);
    game->Time = record.Time;
    // Score and combo numbers come from the record; the replay loop below only moves cards and
    // does not count them again.
    CopyMoveNumbers(*game, record);
    game->Combo_Icon_C = record.Combo_Icon_C, game->Combo_Icon_O1 = record.Combo_Icon_O1;
    game->Combo_Icon_M = record.Combo_Icon_M, game->Combo_Icon_B = record.Combo_Icon_B;
    game->Combo_Icon_O2 = record.Combo_Icon_O2;
    if (!record.Moves) return game;

    SolitaireHolderInfo& stock = game->Holder.Stock();
    game->Moves.reserve(record.Moves->size());
    for (const Save::MoveInfo& saved : *record.Moves) {
        std::optional<MoveInfo> move = SaveMoveToMoveInfo(*game, saved);
        // One bad move drops the whole game, so a caller never gets a half-replayed table.
        if (!move) return nullptr;
        if (move->IsShuffle()) {
            // Undo puts FromOffset back as the waste top: the board records the waste top of
            // the time, and any other value would leave an undone game out of step.
            if (!game->isShuffleApplicable(*move->Shuffle) || move->FromOffset != stock.RHolderIndex) {
                SolitaireLog::Error("saved game: a reshuffle that the table cannot have made");
                return nullptr;
            }
            game->ApplyShuffle(*move->Shuffle);
            // ApplyShuffle leaves the waste top alone, so it is reset here, after the comparison
            // with FromOffset above. The next saved move is then checked against a stock with no
            // card turned.
            stock.RHolderIndex = -1;
        } else {
            // Legality depends on the table left by the earlier moves, so each move is checked
            // just before it is applied.
            if (!game->Holder.isMoveReplayable(*move)) return nullptr;
            game->Holder.MoveCard(*move);
        }
        game->Moves.push_back(std::move(*move));
    }
    return game;
}
