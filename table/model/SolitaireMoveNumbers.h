#pragma once
// The eight numbers a move keeps as they stand after it: the credit and length of the streak, the
// score and the five letter counters. The game, each of its moves, the saved record and each saved
// move hold the same eight; every copy between them, and the saved game's reader, writer and
// bounds, go through this one table, in the order a saved move writes them.

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "table/model/SolitaireMoveInfo.h"
#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitairePlayingSaveData.h"

struct SolitaireMoveNumber {
    std::string_view name; // as the record names it
    int32_t SolitairePlayingData::*game;
    int32_t SolitaireMoveInfo::*move;
    int32_t SolitairePlayingSaveData::*record;
    int32_t SolitairePlayingSaveData::MoveInfo::*saved;
    int32_t max; // the most a game can reach (a read number is brought to 0..max)
};

inline constexpr std::array<SolitaireMoveNumber, 8> kSolitaireMoveNumbers{{
    {"ComboValue", &SolitairePlayingData::ComboValue, &SolitaireMoveInfo::comboValue,
     &SolitairePlayingSaveData::ComboValue, &SolitairePlayingSaveData::MoveInfo::comboValue,
     SolitairePlayingSaveData::kMaxComboValue},
    {"ComboIndex", &SolitairePlayingData::ComboIndex, &SolitaireMoveInfo::comboIndex,
     &SolitairePlayingSaveData::ComboIndex, &SolitairePlayingSaveData::MoveInfo::comboIndex,
     SolitairePlayingSaveData::kMaxStreak},
    {"Score", &SolitairePlayingData::Score, &SolitaireMoveInfo::score, &SolitairePlayingSaveData::Score,
     &SolitairePlayingSaveData::MoveInfo::score, SolitairePlayingSaveData::kMaxScore},
    {"Combo_C", &SolitairePlayingData::Combo_C, &SolitaireMoveInfo::combo_C, &SolitairePlayingSaveData::Combo_C,
     &SolitairePlayingSaveData::MoveInfo::combo_C, SolitairePlayingSaveData::kMaxStreak},
    {"Combo_O1", &SolitairePlayingData::Combo_O1, &SolitaireMoveInfo::combo_O1, &SolitairePlayingSaveData::Combo_O1,
     &SolitairePlayingSaveData::MoveInfo::combo_O1, SolitairePlayingSaveData::kMaxStreak},
    {"Combo_M", &SolitairePlayingData::Combo_M, &SolitaireMoveInfo::combo_M, &SolitairePlayingSaveData::Combo_M,
     &SolitairePlayingSaveData::MoveInfo::combo_M, SolitairePlayingSaveData::kMaxStreak},
    {"Combo_B", &SolitairePlayingData::Combo_B, &SolitaireMoveInfo::combo_B, &SolitairePlayingSaveData::Combo_B,
     &SolitairePlayingSaveData::MoveInfo::combo_B, SolitairePlayingSaveData::kMaxStreak},
    {"Combo_O2", &SolitairePlayingData::Combo_O2, &SolitaireMoveInfo::combo_O2, &SolitairePlayingSaveData::Combo_O2,
     &SolitairePlayingSaveData::MoveInfo::combo_O2, SolitairePlayingSaveData::kMaxStreak},
}};

// The field of `n` in a T: the game, a move, the record or a saved move.
template <class T>
constexpr int32_t T::*MoveNumberOf(const SolitaireMoveNumber& n) {
    if constexpr (std::is_same_v<T, SolitairePlayingData>) return n.game;
    else if constexpr (std::is_same_v<T, SolitaireMoveInfo>) return n.move;
    else if constexpr (std::is_same_v<T, SolitairePlayingSaveData>) return n.record;
    else {
        static_assert(std::is_same_v<T, SolitairePlayingSaveData::MoveInfo>, "no move numbers in this type");
        return n.saved;
    }
}

// Copies the eight numbers from `from` into `to` (any two of the four kinds).
template <class To, class From>
void CopyMoveNumbers(To& to, const From& from) {
    for (const SolitaireMoveNumber& n : kSolitaireMoveNumbers) to.*MoveNumberOf<To>(n) = from.*MoveNumberOf<From>(n);
}
