#pragma once
// The twelve piles of one game and the Klondike rules that move cards between them:
// legality, applying a move and taking it back exactly, the stock draw, the listing of
// every legal move (hints, auto-complete, the deal check) and the reshuffle permutation.
//
// d below is the game's number of cards per draw (1 or 3).

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "table/model/SolitaireCardInfo.h"
#include "table/model/SolitaireHolderInfo.h"
#include "table/model/SolitaireMoveInfo.h"
#include "table/model/SolitaireShuffleInfo.h"

class SolitaireRandom;

class SolitaireHolderData {
public:
    using ShuffleInfo = SolitaireShuffleInfo;
    using Switch = SolitaireShuffleInfo::Switch;
    using MoveInfo = SolitaireMoveInfo;

    SolitaireHolderData(); // twelve empty piles
    SolitaireHolderData(const SolitaireHolderData&) = delete;
    SolitaireHolderData& operator=(const SolitaireHolderData&) = delete;

    std::array<SolitaireHolderInfo, 7> PlayHolders;    // tableau, Index 0..6
    std::array<SolitaireHolderInfo, 4> ResultHolders;  // foundations, Index 0..3
    std::array<SolitaireHolderInfo, 1> ReverseHolders; // the stock and its waste
    // One hint per Ace: set while a hint listing runs, meaningless between listings.
    bool hasTickMoveA_Spade = false;
    bool hasTickMoveA_Club = false;
    bool hasTickMoveA_Diamond = false;
    bool hasTickMoveA_Heart = false;

    SolitaireHolderInfo& Stock() { return ReverseHolders[0]; }
    const SolitaireHolderInfo& Stock() const { return ReverseHolders[0]; }

    // The Klondike legality test. A face-down stock card (positive offset) passes it; the
    // listings use that to name cards that drawing makes playable.
    bool isMoveCorrect(const MoveInfo& move) const;
    // The same test for hint listings: each Ace is offered once, to the first empty
    // foundation listed. Sets the Ace flags.
    bool isMoveHintCorrect(const MoveInfo& move);
    // Whether a legal move feeds the combo streak.
    bool isMoveCombo(const MoveInfo& move) const;
    // A legal move of the kind the board records: a draw of 1..count cards, a stock move
    // of the waste top only, a foundation move of its top only. Saved games replay only
    // these; MoveCard would apply any other stock or foundation move to the wrong cards.
    bool isMoveReplayable(const MoveInfo& move) const;

    // A draw of d cards, or of those left; 1 when all are turned (turns the stock over).
    MoveInfo GetReverseMove(int d) const;

    // Applies a legal move and records in NewInUse the card it turned up (none otherwise).
    void MoveCard(MoveInfo& move);
    // Takes back the last applied move.
    void ReverseMoveCard(const MoveInfo& move);

    // Every legal move, in the fixed listing order the hint, auto-complete and the deal
    // check rely on.
    std::vector<MoveInfo> GetAllAvailableMove(int d) const;
    std::vector<MoveInfo> GetAllAvailableHintMove(int d);

    // Calls visit(move, card) for each legal move in listing order, card being the one the
    // move names, until it returns false.
    template <class Visitor>
    void ForEachAvailableMove(int d, Visitor&& visit) const;

    // The next single move of a greedy play-out (the hint and auto-complete step): the first
    // listed move that is not a tableau move of a card that has moved before or of a bottom
    // King, and that does not name a face-down stock card; failing that, the move of the
    // face-down stock card fewest cards away (callers turn it into draws). None when no
    // such move is listed.
    std::optional<MoveInfo> GetPlayOutMove(int d) const;

    // Whether the target rule lets `card` onto `to` (a tableau pile or foundation).
    static bool Fits(const SolitaireCardInfo& card, const SolitaireHolderInfo& to);

    // What each foundation and tableau pile takes, read once to test many cards; valid until
    // a pile changes.
    class PileWants {
    public:
        explicit PileWants(const SolitaireHolderData& holder);
        // The first pile in listing order (foundations 0..3, tableau 0..6) the card fits
        // onto, or none. The card's own pile is not excluded: use it for stock cards.
        SolitaireHolderInfo* FirstFit(const SolitaireCardInfo& card) const;

    private:
        struct Want {
            int8_t value;  // -1 takes nothing
            int8_t match;  // suit on a foundation, colour on a tableau pile, -1 any
        };
        std::array<Want, 11> wants_;
        std::array<SolitaireHolderInfo*, 11> piles_;
    };

    // A random permutation of the stock cards and the face-down tableau cards.
    ShuffleInfo GetShuffleInfo() const;
    ShuffleInfo GetShuffleInfo(SolitaireRandom& random) const;

private:
    struct Source {
        SolitaireHolderInfo* pile;
        int32_t offset;
        const SolitaireCardInfo* card;
    };
    // The cards that may lead a move, in listing order: tableau face-up cards by depth, then
    // the stock before its end and after turning over. Byte keys let each target find the
    // few cards that fit it without walking every pair.
    static constexpr int kMaxSources = 3 * 52 + 4;
    static constexpr uint8_t kNoKey = 0xFF;
    struct Sources {
        std::array<Source, kMaxSources> items;
        std::array<uint8_t, kMaxSources> colourKey;     // value * 2 + colour
        std::array<uint8_t, kMaxSources> valueKey;      // value
        std::array<uint8_t, kMaxSources> foundationKey; // value * 4 + suit; kNoKey under a tableau top
        int count = 0;
        void Add(SolitaireHolderInfo* pile, int32_t offset, const SolitaireCardInfo* card);
    };
    // With `faceDownStock` false the stock lists only its waste top.
    void CollectSources(int d, Sources& out, bool faceDownStock = true) const;
    template <class Visitor>
    void ForEachListed(const Sources& sources, Visitor&& visit) const;

    // Calls f(i) for each i below count whose key is `want`, in order, until f returns false.
    template <class F>
    static bool ScanKey(const uint8_t* keys, int count, int want, F&& f);

    SolitaireHolderInfo* MutablePile(const SolitaireHolderInfo& pile) const {
        return const_cast<SolitaireHolderInfo*>(&pile);
    }
};

inline bool SolitaireHolderData::Fits(const SolitaireCardInfo& card, const SolitaireHolderInfo& to) {
    const SolitaireCardInfo* top = to.Top();
    switch (to.type) {
    case SolitaireHolderInfo::Type::Play:
        if (top == nullptr) return card.value == SolitaireCardInfo::Value::K;
        return card.ValueNumber() == top->ValueNumber() - 1 && card.Colour() != top->Colour();
    case SolitaireHolderInfo::Type::Result:
        if (top == nullptr) return card.value == SolitaireCardInfo::Value::A;
        return card.ValueNumber() == top->ValueNumber() + 1 && card.type == top->type;
    case SolitaireHolderInfo::Type::Reverse:
        return false;
    }
    return false;
}

inline void SolitaireHolderData::Sources::Add(SolitaireHolderInfo* pile, int32_t offset, const SolitaireCardInfo* card) {
    if (count >= kMaxSources || !card->InUse) return;
    const size_t i = static_cast<size_t>(count++);
    items[i] = {pile, offset, card};
    const int value = card->ValueNumber();
    const bool valid = value >= 0 && value <= 12 && card->TypeNumber() >= 0 && card->TypeNumber() <= 3;
    colourKey[i] = valid ? static_cast<uint8_t>(value * 2 + card->Colour()) : kNoKey;
    valueKey[i] = valid ? static_cast<uint8_t>(value) : kNoKey;
    const bool mayGoUp = pile->type == SolitaireHolderInfo::Type::Reverse || offset == 0;
    foundationKey[i] = valid && mayGoUp ? static_cast<uint8_t>(value * 4 + card->TypeNumber()) : kNoKey;
}

inline SolitaireHolderData::PileWants::PileWants(const SolitaireHolderData& holder) {
    for (size_t t = 0; t < 11; ++t) {
        const bool foundation = t < 4;
        const SolitaireHolderInfo& pile = foundation ? holder.ResultHolders[t] : holder.PlayHolders[t - 4];
        piles_[t] = const_cast<SolitaireHolderInfo*>(&pile);
        const SolitaireCardInfo* top = pile.Top();
        if (top == nullptr) {
            wants_[t] = {static_cast<int8_t>(foundation ? 0 : 12), -1};
        } else {
            const int value = top->ValueNumber() + (foundation ? 1 : -1);
            const int match = foundation ? top->TypeNumber() : 1 - top->Colour();
            const bool any = value >= 0 && value <= 12;
            wants_[t] = {static_cast<int8_t>(any ? value : -1), static_cast<int8_t>(match)};
        }
    }
}

inline SolitaireHolderInfo* SolitaireHolderData::PileWants::FirstFit(const SolitaireCardInfo& card) const {
    const int value = card.ValueNumber();
    for (size_t t = 0; t < 11; ++t) {
        const Want w = wants_[t];
        if (w.value != value) continue;
        if (w.match < 0 || w.match == (t < 4 ? card.TypeNumber() : card.Colour())) return piles_[t];
    }
    return nullptr;
}

template <class F>
bool SolitaireHolderData::ScanKey(const uint8_t* keys, int count, int want, F&& f) {
    if (want < 0 || want >= kNoKey) return true;
    const uint8_t* p = keys;
    const uint8_t* end = keys + count;
    while (p < end) {
        const void* hit = std::memchr(p, want, static_cast<size_t>(end - p));
        if (hit == nullptr) return true;
        const uint8_t* at = static_cast<const uint8_t*>(hit);
        if (!f(static_cast<int>(at - keys))) return false;
        p = at + 1;
    }
    return true;
}

template <class Visitor>
void SolitaireHolderData::ForEachAvailableMove(int d, Visitor&& visit) const {
    Sources sources;
    CollectSources(d, sources);
    ForEachListed(sources, visit);
}

template <class Visitor>
void SolitaireHolderData::ForEachListed(const Sources& sources, Visitor&& visit) const {
    MoveInfo move;
    const SolitaireHolderInfo* target = nullptr;
    auto emit = [&](int i) {
        const Source& s = sources.items[static_cast<size_t>(i)];
        if (s.pile == target) return true;
        move.From = s.pile;
        move.To = MutablePile(*target);
        move.FromOffset = s.offset;
        return static_cast<bool>(visit(static_cast<const MoveInfo&>(move), *s.card));
    };
    // Foundations take the next card of their suit, an empty one any Ace (keys 0..3).
    for (const SolitaireHolderInfo& foundation : ResultHolders) {
        target = &foundation;
        const SolitaireCardInfo* top = foundation.Top();
        if (top == nullptr) {
            for (int i = 0; i < sources.count; ++i) {
                if (sources.foundationKey[static_cast<size_t>(i)] < 4 && !emit(i)) return;
            }
        } else if (!ScanKey(sources.foundationKey.data(), sources.count,
                            (top->ValueNumber() + 1) * 4 + top->TypeNumber(), emit)) {
            return;
        }
    }
    // Tableau piles take one less of the other colour, an empty one any King.
    for (const SolitaireHolderInfo& pile : PlayHolders) {
        target = &pile;
        const SolitaireCardInfo* top = pile.Top();
        if (top == nullptr) {
            if (!ScanKey(sources.valueKey.data(), sources.count, static_cast<int>(SolitaireCardInfo::Value::K), emit)) return;
        } else if (top->ValueNumber() >= 1 &&
                   !ScanKey(sources.colourKey.data(), sources.count,
                            (top->ValueNumber() - 1) * 2 + (1 - top->Colour()), emit)) {
            return;
        }
    }
}
