#pragma once
// One move of a game (known to callers as SolitairePlayingData::MoveInfo): a source pile
// with the offset of its card, a target pile, the card the move turned face up, and the
// game's numbers as they stand after the move.
//
// A stock-to-stock move is a draw (FromOffset = cards to turn) or, with a Shuffle, a
// reshuffle (FromOffset = the stock's RHolderIndex before it).

#include <cstdint>
#include <optional>

#include "table/model/SolitaireShuffleInfo.h"

class SolitaireCardInfo;
class SolitaireHolderInfo;

struct SolitaireMoveInfo {
    int32_t FromOffset = 0;
    SolitaireHolderInfo* From = nullptr;
    SolitaireHolderInfo* To = nullptr;
    SolitaireCardInfo* NewInUse = nullptr; // written by SolitaireHolderData::MoveCard
    int32_t comboIndex = 0;
    int32_t comboValue = 0;
    int32_t score = 0;
    std::optional<SolitaireShuffleInfo> Shuffle; // set on a reshuffle only
    int32_t combo_C = 0;
    int32_t combo_O1 = 0;
    int32_t combo_M = 0;
    int32_t combo_B = 0;
    int32_t combo_O2 = 0;

    // A reshuffle is a move whose permutation has at least one pair.
    bool IsShuffle() const { return Shuffle.has_value() && !Shuffle->Switches.empty(); }
};
