#pragma once
// One card of a game: its slot, face, value, suit, the pile holding it and the piles it
// has led a move to since the deal.

#include <cstdint>
#include <vector>

#include "table/model/SolitaireHolderInfo.h"

class SolitaireAttachScore;

class SolitaireCardInfo {
public:
    enum class Value : int32_t { A = 0, _2, _3, _4, _5, _6, _7, _8, _9, _10, J, Q, K };
    // Colour is the suit modulo 2: Heart and Tile share one, Clover and Pike the other.
    enum class Type : int32_t { Heart = 0, Clover = 1, Tile = 2, Pike = 3 };

    SolitaireCardInfo() = default;
    SolitaireCardInfo(Value v, Type t) : value(v), type(t) {}

    int32_t Index = 0;  // slot in the game's CardList (the card views use the same slot)
    bool InUse = false; // face up on the tableau, on a foundation, or anywhere in the stock
    Value value = Value::A;
    Type type = Type::Heart;
    SolitaireHolderInfo* Holder = nullptr;
    // Entry 0 is the pile dealt to; each applied move appends its target to the history of
    // the deepest card moved, and undoing it removes that entry again.
    std::vector<SolitaireHolderInfo*> Holders;
    const std::vector<SolitaireCardInfo*>* Cards = nullptr; // the game's CardList
    SolitaireAttachScore* Score = nullptr;                  // timed gold mark, none in play

    int32_t ValueNumber() const { return static_cast<int32_t>(value); }
    int32_t TypeNumber() const { return static_cast<int32_t>(type); }
    int32_t Colour() const { return TypeNumber() % 2; }

    // Index in Holder->Cards, -1 without a holder.
    int GetHolderIndex() const;
    // The move offset naming this card: 0 for a tableau top or the waste top.
    int GetHolderPlayingOffset() const;
    // True when the card has been on a pile of `kind` since the deal (its deal pile aside).
    bool isStir(SolitaireHolderInfo::Type kind) const;
};
