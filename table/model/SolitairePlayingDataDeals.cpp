// The deal generators and the greedy solvability check of SolitairePlayingData.
#include "table/model/SolitairePlayingData.h"

using Value = SolitaireCardInfo::Value;
using Suit = SolitaireCardInfo::Type;

std::vector<SolitaireCardInfo> SolitairePlayingData::NewCardList() {
    std::vector<SolitaireCardInfo> cards;
    cards.reserve(52);
    for (int v = 0; v < 13; ++v) {
        for (int s = 0; s < 4; ++s) {
            SolitaireCardInfo& card = cards.emplace_back(static_cast<Value>(v), static_cast<Suit>(s));
            card.Index = v * 4 + s;
        }
    }
    return cards;
}
