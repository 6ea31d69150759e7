/*
 * Turns move offsets into cards and edits the pile's card list. Lookups by offset go through
 * GetPlayableCard, which counts from the back of the list on ordinary piles and from RHolderIndex,
 * by way of WrapStockPosition, on the stock. Adding and removing must keep the list, each card's
 * Holder and RHolderIndex in step.
 */
#include "table/model/SolitaireHolderInfo.h"

#include <algorithm>

#include "table/model/SolitaireCardInfo.h"

int SolitaireHolderInfo::WrapStockPosition(int64_t position) const {
    const int64_t span = static_cast<int64_t>(Cards.size()) + 1;
    // C++ remainders keep the sign of the dividend, hence the correction below: with 24 cards, -1
    // % 25 is -1 and becomes 24, the "no card" position.
    int64_t wrapped = position % span;
    if (wrapped < 0) wrapped += span;
    return static_cast<int>(wrapped);
}

SolitaireCardInfo* SolitaireHolderInfo::GetPlayableCard(int offset) const {
    const int64_t count = static_cast<int64_t>(Cards.size());
    int64_t position;
    if (type == Type::Reverse) {
        position = WrapStockPosition(static_cast<int64_t>(RHolderIndex) + offset);
    } else {
        position = count - 1 + offset;
    }
    if (position < 0 || position >= count) return nullptr;
    return Cards[static_cast<size_t>(position)];
}

std::vector<SolitaireCardInfo*> SolitaireHolderInfo::GetPlayableCardAll(int offset) const {
    // The sign is ignored: 3 and -3 both ask for four cards, read at offsets -3, -2, -1, 0.
    const int64_t n = (offset < 0 ? -static_cast<int64_t>(offset) : offset) + 1;
    std::vector<SolitaireCardInfo*> result;
    if (n > static_cast<int64_t>(Cards.size())) return result;
    result.reserve(static_cast<size_t>(n));
    for (int64_t k = n - 1; k >= 0; --k) {
        SolitaireCardInfo* card = GetPlayableCard(static_cast<int>(-k));
        // On the stock the run may wrap past "no card": such a run names no cards.
        if (card == nullptr) return {};
        result.push_back(card);
    }
    return result;
}

void SolitaireHolderInfo::AddCard(std::span<SolitaireCardInfo* const> cards, int index) {
    if (index < 0 || index >= Count()) {
        Cards.insert(Cards.end(), cards.begin(), cards.end());
    } else {
        // Each insert pushes the previous one up, so the run lands in reverse order.
        for (SolitaireCardInfo* card : cards) Cards.insert(Cards.begin() + index, card);
    }
    for (SolitaireCardInfo* card : cards) card->Holder = this;
}

void SolitaireHolderInfo::RemoveCard(std::span<SolitaireCardInfo* const> cards) {
    for (SolitaireCardInfo* card : cards) {
        auto it = std::find(Cards.begin(), Cards.end(), card);
        if (it != Cards.end()) Cards.erase(it);
    }
    if (type == Type::Reverse) RHolderIndex -= static_cast<int32_t>(cards.size());
}
