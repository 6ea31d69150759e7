/*
 * Places a card within its pile and looks back at the piles it has led moves to.
 */
#include "table/model/SolitaireCardInfo.h"

#include <algorithm>

int SolitaireCardInfo::GetHolderIndex() const {
    if (Holder == nullptr) return -1;
    const auto& cards = Holder->Cards;
    auto it = std::find(cards.begin(), cards.end(), this);
    return it == cards.end() ? -1 : static_cast<int>(it - cards.begin());
}

int SolitaireCardInfo::GetHolderPlayingOffset() const {
    if (Holder == nullptr) return 0;
    const int index = GetHolderIndex();
    // With RHolderIndex 2, the stock card at index 5 gets 3.
    if (Holder->type == SolitaireHolderInfo::Type::Reverse) return index - Holder->RHolderIndex;
    return index - (Holder->Count() - 1);
}

bool SolitaireCardInfo::isStir(SolitaireHolderInfo::Type kind) const {
    if (Holders.size() < 2) return false;
    const SolitaireHolderInfo* dealt = Holders.front();
    for (const SolitaireHolderInfo* h : Holders) {
        // A move back to the deal pile itself does not count, even when its kind matches.
        if (h != dealt && h->type == kind) return true;
    }
    return false;
}
