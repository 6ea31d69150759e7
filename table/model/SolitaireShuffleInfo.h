#pragma once
// The card-slot permutation of one reshuffle, kept in the move record and the saved game.
// Known to callers as SolitaireHolderData::ShuffleInfo and SolitaireHolderData::Switch.

#include <cstdint>
#include <vector>

class SolitaireShuffleInfo {
public:
    // The card in slot FromIndex takes the place of the card in slot ToIndex.
    struct Switch {
        int32_t FromIndex = 0;
        int32_t ToIndex = 0;
        bool operator==(const Switch&) const = default;
    };

    std::vector<Switch> Switches;

    // The pairs with both indices exchanged, in the same order: applied after this
    // reshuffle, they take it back.
    SolitaireShuffleInfo Exchanged() const {
        SolitaireShuffleInfo back;
        back.Switches.reserve(Switches.size());
        for (const Switch& s : Switches) back.Switches.push_back({s.ToIndex, s.FromIndex});
        return back;
    }

    bool operator==(const SolitaireShuffleInfo&) const = default;
};
