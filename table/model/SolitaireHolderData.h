#pragma once
// The twelve piles of one game and the Klondike rules that move cards between them:
// legality, applying a move and taking it back exactly, the stock draw, the listing of
// every legal move (hints, auto-complete, the deal check) and the reshuffle permutation.
//
// d below is the game's number of cards per draw (1 or 3).

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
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
    // The same hint listing into `moves` (emptied first), which keeps its room between listings.
    void GetAllAvailableHintMove(int d, std::vector<MoveInfo>& moves);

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

    // A random permutation of the stock cards and the face-down tableau cards.
    ShuffleInfo GetShuffleInfo() const;
    ShuffleInfo GetShuffleInfo(SolitaireRandom& random) const;

private:
    // Calls visit(move, card) for each legal move in listing order until it returns false. With
    // `faceDownStock` false the stock offers only its waste top.
    template <class Visitor>
    void ForEachListed(int d, bool faceDownStock, Visitor&& visit) const;
    // The same listing by testing every source against every target (for a table that holds a
    // card twice, which no game deals).
    template <class Visitor>
    void ForEachListedSlowly(int d, bool faceDownStock, Visitor&& visit) const;

    // The hint test's one offer per Ace: false when this Ace's suit was offered already.
    bool TickAce(SolitaireCardInfo::Type suit);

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

template <class Visitor>
void SolitaireHolderData::ForEachAvailableMove(int d, Visitor&& visit) const {
    ForEachListed(d, true, visit);
}

template <class Visitor>
void SolitaireHolderData::ForEachListed(int d, bool faceDownStock, Visitor&& visit) const {
    if (d < 1) d = 1;
    // Each pile takes one or two cards (any Ace or King when empty). Those are looked up, and only
    // their sources are collected, so a listing costs what the few fitting cards cost.
    constexpr int kCards = 52;
    auto id = [](const SolitaireCardInfo& card) {
        const int value = card.ValueNumber(), suit = card.TypeNumber();
        return static_cast<unsigned>(value) <= 12u && static_cast<unsigned>(suit) <= 3u ? value * 4 + suit : -1;
    };
    std::array<uint64_t, 11> wants; // foundations 0..3, then tableau piles 0..6; a bit per card
    for (size_t f = 0; f < 4; ++f) {
        const std::vector<SolitaireCardInfo*>& cards = ResultHolders[f].Cards;
        uint64_t w = 0xF; // empty: the Aces
        if (!cards.empty()) {
            const int next = cards.back()->ValueNumber() + 1, suit = cards.back()->TypeNumber();
            w = static_cast<unsigned>(next) <= 12u && static_cast<unsigned>(suit) <= 3u ? uint64_t{1} << (next * 4 + suit) : 0;
        }
        wants[f] = w;
    }
    for (size_t p = 0; p < 7; ++p) {
        const std::vector<SolitaireCardInfo*>& cards = PlayHolders[p].Cards;
        uint64_t w = uint64_t{0xF} << 48; // empty: the Kings
        if (!cards.empty()) {
            // One less, of the other colour: suits 1 - colour and 3 - colour.
            const int below = cards.back()->ValueNumber() - 1, colour = 1 - cards.back()->Colour();
            w = static_cast<unsigned>(below) <= 12u ? uint64_t{0b101} << (below * 4 + colour) : 0;
        }
        wants[4 + p] = w;
    }
    uint64_t wanted = 0;
    for (const uint64_t w : wants) wanted |= w;

    // Where each wanted card in play lies: a tableau pile and index, or a stock index. A card
    // lies in one place; a list holding a card twice is listed the slow way.
    uint64_t onTableau = 0, inStock = 0;
    std::array<int8_t, kCards> pileOf;
    std::array<int16_t, kCards> indexOf;
    bool twice = false;
    auto note = [&](uint64_t& set, int c, int pile, int index) {
        const uint64_t bit = uint64_t{1} << c;
        twice |= ((onTableau | inStock) & bit) != 0;
        set |= bit;
        pileOf[static_cast<size_t>(c)] = static_cast<int8_t>(pile);
        indexOf[static_cast<size_t>(c)] = static_cast<int16_t>(index);
    };
    for (size_t p = 0; p < 7; ++p) {
        const SolitaireHolderInfo& pile = PlayHolders[p];
        for (int i = pile.Count() - 1; i >= 0; --i) {
            const SolitaireCardInfo& card = *pile.Cards[static_cast<size_t>(i)];
            if (!card.InUse) continue; // face down: not a source, but a face-up card may lie under it
            const int c = id(card);
            if (c >= 0 && (wanted >> c & 1u) != 0) note(onTableau, c, static_cast<int>(p), i);
        }
    }
    const SolitaireHolderInfo& stock = Stock();
    const int count = stock.Count();
    const int r = stock.RHolderIndex;
    auto noteStock = [&](int i) {
        const SolitaireCardInfo& card = *stock.Cards[static_cast<size_t>(i)];
        const int c = card.InUse ? id(card) : -1;
        if (c >= 0 && (wanted >> c & 1u) != 0) note(inStock, c, 0, i);
    };
    if (!faceDownStock) {
        if (r >= 0 && r < count) noteStock(r);
    } else {
        for (int i = 0; i < count; ++i) noteStock(i);
    }
    if (twice) {
        ForEachListedSlowly(d, faceDownStock, visit);
        return;
    }

    // Each target's sources in the listing's source order: tableau cards by depth, then pile; the
    // stock before its end (every d-th card from the waste top, and the last), by offset; the stock
    // after turning over (every d-th index from d - 1, and the last), by index.
    const uint64_t found = onTableau | inStock;
    const int firstJ = std::max(0, -r);
    constexpr int kBeforeEnd = 1 << 20, kAfterTurn = 1 << 21; // above every tableau key
    MoveInfo move;
    for (size_t t = 0; t < 11; ++t) {
        const uint64_t hits = wants[t] & found;
        if (hits == 0) continue;
        const bool foundation = t < 4;
        const SolitaireHolderInfo& target = foundation ? ResultHolders[t] : PlayHolders[t - 4];
        // Four cards at most, two forms each on the stock; emitted smallest key first.
        std::array<int, 8> keys;
        std::array<int32_t, 8> offsets;
        std::array<const SolitaireHolderInfo*, 8> piles;
        std::array<const SolitaireCardInfo*, 8> cards;
        int listed = 0;
        auto list = [&](int key, int32_t offset, const SolitaireHolderInfo* pile, const SolitaireCardInfo* card) {
            const size_t k = static_cast<size_t>(listed++);
            keys[k] = key;
            offsets[k] = offset;
            piles[k] = pile;
            cards[k] = card;
        };
        for (uint64_t w = hits; w != 0; w &= w - 1) {
            const int c = std::countr_zero(w);
            const int i = indexOf[static_cast<size_t>(c)];
            if ((onTableau >> c & 1u) != 0) {
                const int p = pileOf[static_cast<size_t>(c)];
                const SolitaireHolderInfo& pile = PlayHolders[static_cast<size_t>(p)];
                const int depth = pile.Count() - 1 - i;
                // Not onto its own pile; a foundation takes only a tableau top.
                if (&pile == &target || (foundation && depth != 0)) continue;
                list(depth * 8 + p, -depth, &pile, pile.Cards[static_cast<size_t>(i)]);
                continue;
            }
            const SolitaireCardInfo* card = stock.Cards[static_cast<size_t>(i)];
            if (!faceDownStock) {
                list(kBeforeEnd, 0, &stock, card);
                continue;
            }
            const int j = i - r;
            const bool last = i == count - 1;
            const bool everyCard = d == 1;
            if (j >= firstJ && (everyCard || last || j % d == 0)) list(kBeforeEnd + j, j, &stock, card);
            if (everyCard || last || i % d == d - 1) list(kAfterTurn + i, count + 1 + i - r, &stock, card);
        }
        for (int left = listed; left > 0; --left) {
            size_t first = 0;
            for (size_t k = 1; k < static_cast<size_t>(listed); ++k) {
                if (keys[k] < keys[first]) first = k;
            }
            move.From = MutablePile(*piles[first]);
            move.To = MutablePile(target);
            move.FromOffset = offsets[first];
            keys[first] = INT32_MAX;
            if (!visit(static_cast<const MoveInfo&>(move), *cards[first])) return;
        }
    }
}

template <class Visitor>
void SolitaireHolderData::ForEachListedSlowly(int d, bool faceDownStock, Visitor&& visit) const {
    struct Source {
        const SolitaireHolderInfo* pile;
        int32_t offset;
        const SolitaireCardInfo* card;
    };
    std::vector<Source> sources;
    int deepest = 0;
    for (const SolitaireHolderInfo& pile : PlayHolders) deepest = std::max(deepest, pile.Count());
    for (int depth = 0; depth < deepest; ++depth) {
        for (const SolitaireHolderInfo& pile : PlayHolders) {
            const SolitaireCardInfo* card = pile.GetPlayableCard(-depth);
            if (card != nullptr && card->InUse) sources.push_back({&pile, -depth, card});
        }
    }
    const SolitaireHolderInfo& stock = Stock();
    const int count = stock.Count();
    const int r = stock.RHolderIndex;
    if (!faceDownStock) {
        if (r >= 0 && r < count) sources.push_back({&stock, 0, stock.Cards[static_cast<size_t>(r)]});
    } else {
        for (int j = std::max(0, -r); r + j <= count - 1; ++j) {
            if (j % d == 0 || r + j == count - 1) sources.push_back({&stock, j, stock.Cards[static_cast<size_t>(r + j)]});
        }
        for (int j = 0; j < count; ++j) {
            if (j % d == d - 1 || j == count - 1) sources.push_back({&stock, count + 1 + j - r, stock.Cards[static_cast<size_t>(j)]});
        }
    }
    MoveInfo move;
    for (size_t t = 0; t < 11; ++t) {
        const SolitaireHolderInfo& target = t < 4 ? ResultHolders[t] : PlayHolders[t - 4];
        for (const Source& s : sources) {
            if (s.pile == &target || !s.card->InUse || !Fits(*s.card, target)) continue;
            if (t < 4 && s.pile->type == SolitaireHolderInfo::Type::Play && s.offset != 0) continue;
            move.From = MutablePile(*s.pile);
            move.To = MutablePile(target);
            move.FromOffset = s.offset;
            if (!visit(static_cast<const MoveInfo&>(move), *s.card)) return;
        }
    }
}
