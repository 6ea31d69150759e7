#pragma once
// One pile: a tableau pile, a foundation, or the stock with its waste.
//
// Move offsets name a card relative to the pile. On a tableau pile or foundation 0 is the
// top card and -k the card k places under it. On the stock the offset counts from the
// waste top: the position is (RHolderIndex + offset) modulo (count + 1), and the position
// equal to the count is "no card" (nothing turned).

#include <cstdint>
#include <span>
#include <vector>

class SolitaireCardInfo;

class SolitaireHolderInfo {
public:
    enum class Type : int32_t { Play = 0, Result = 1, Reverse = 2 };

    SolitaireHolderInfo() = default;
    SolitaireHolderInfo(Type t, int32_t index) : type(t), Index(index) {}
    SolitaireHolderInfo(const SolitaireHolderInfo&) = delete; // cards and moves point here
    SolitaireHolderInfo& operator=(const SolitaireHolderInfo&) = delete;

    Type type = Type::Play;
    int32_t Index = 0;                      // tableau 0..6, foundation 0..3, stock 0
    std::vector<SolitaireCardInfo*> Cards;  // bottom first; back() is the top
    // Stock only: entries 0..RHolderIndex are turned (the waste, top at RHolderIndex),
    // the rest are face down; -1 when nothing is turned.
    int32_t RHolderIndex = -1;

    int Count() const { return static_cast<int>(Cards.size()); }
    SolitaireCardInfo* Top() const { return Cards.empty() ? nullptr : Cards.back(); }

    // Wraps a stock position into 0..count; count means no card.
    int WrapStockPosition(int64_t position) const;

    // The card at a move offset, or none.
    SolitaireCardInfo* GetPlayableCard(int offset) const;
    // |offset| + 1 cards, bottom first, ending with the card at offset 0; empty when the
    // pile cannot give that many.
    std::vector<SolitaireCardInfo*> GetPlayableCardAll(int offset) const;

    // Appends the cards (index < 0 or >= count) or inserts each at `index`; they now
    // belong to this pile.
    void AddCard(std::span<SolitaireCardInfo* const> cards, int index = -1);
    // Removes the cards; on the stock RHolderIndex drops by their number.
    void RemoveCard(std::span<SolitaireCardInfo* const> cards);
};
