#pragma once
// The twelve piles of one game and the Klondike rules that move cards between them:
// legality, applying a move and taking it back exactly, the stock draw, the listing of
// every legal move (hints, auto-complete, the deal check) and the reshuffle permutation.
//
// d below is the game's number of cards per draw (1 or 3).

#include <array>
#include <cstdint>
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

    // Calls visit(move) for each legal move in listing order until it returns false.
    template <class Visitor>
    void ForEachAvailableMove(int d, Visitor&& visit) const;

    // A random permutation of the stock cards and the face-down tableau cards.
    ShuffleInfo GetShuffleInfo() const;
    ShuffleInfo GetShuffleInfo(SolitaireRandom& random) const;

private:
    struct Source {
        SolitaireHolderInfo* pile;
        int32_t offset;
    };
    // Tableau face-up cards by depth, then the stock before and after turning over.
    static constexpr int kMaxSources = 3 * 52 + 4;
    struct Sources {
        std::array<Source, kMaxSources> items;
        int count = 0;
        void Add(SolitaireHolderInfo* pile, int32_t offset) {
            if (count < kMaxSources) items[static_cast<size_t>(count++)] = {pile, offset};
        }
    };
    void CollectSources(int d, Sources& out) const;

    // Candidate moves in listing order (foundations first, then tableau piles); the
    // callback decides which to keep and returns false to stop.
    template <class Candidate>
    void ForEachCandidate(int d, Candidate&& candidate) const;

    SolitaireHolderInfo* MutablePile(const SolitaireHolderInfo& pile) const {
        return const_cast<SolitaireHolderInfo*>(&pile);
    }
};

template <class Candidate>
void SolitaireHolderData::ForEachCandidate(int d, Candidate&& candidate) const {
    Sources sources;
    CollectSources(d, sources);
    MoveInfo move;
    for (const SolitaireHolderInfo& foundation : ResultHolders) {
        for (int i = 0; i < sources.count; ++i) {
            const Source& s = sources.items[static_cast<size_t>(i)];
            if (s.pile->type != SolitaireHolderInfo::Type::Reverse && s.offset != 0) continue;
            move.From = s.pile;
            move.To = MutablePile(foundation);
            move.FromOffset = s.offset;
            if (!candidate(move)) return;
        }
    }
    for (const SolitaireHolderInfo& pile : PlayHolders) {
        for (int i = 0; i < sources.count; ++i) {
            const Source& s = sources.items[static_cast<size_t>(i)];
            if (s.pile == &pile) continue;
            move.From = s.pile;
            move.To = MutablePile(pile);
            move.FromOffset = s.offset;
            if (!candidate(move)) return;
        }
    }
}

template <class Visitor>
void SolitaireHolderData::ForEachAvailableMove(int d, Visitor&& visit) const {
    ForEachCandidate(d, [&](const MoveInfo& move) {
        if (!isMoveCorrect(move)) return true;
        return static_cast<bool>(visit(move));
    });
}
