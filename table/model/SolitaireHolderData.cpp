/*
 * Tests, lists, applies and undoes moves between the stock, the tableau and the foundations, and
 * plans the reshuffle. A move travels as a record of two pile pointers and an offset; a record
 * with the stock at both ends is a draw. MoveCard and ReverseMoveCard carry a record out without
 * testing its legality, so callers ask isMoveCorrect first. MoveCard also writes into the record
 * the card it turned up, and ReverseMoveCard reads it back, so undo needs the same records, last
 * one first.
 */
#include "table/model/SolitaireHolderData.h"

#include <algorithm>

#include "table/model/SolitaireRandom.h"

namespace {
using Kind = SolitaireHolderInfo::Type;
using Value = SolitaireCardInfo::Value;

// The null test matters because two null ends would also compare equal.
bool IsDraw(const SolitaireMoveInfo& move) {
    return move.From == move.To && move.From != nullptr && move.From->type == Kind::Reverse;
}

// What each foundation and tableau pile takes, read once to test many cards; valid until a pile
// changes.
class PileWants {
public:
    explicit PileWants(const SolitaireHolderData& holder) {
        for (size_t t = 0; t < 11; ++t) {
            const bool foundation = t < 4;
            const SolitaireHolderInfo& pile = foundation ? holder.ResultHolders[t] : holder.PlayHolders[t - 4];
            piles_[t] = &pile;
            const SolitaireCardInfo* top = pile.Top();
            if (top == nullptr) {
                // An empty foundation wants an Ace (0) and an empty tableau pile a King (12), of
                // any suit.
                wants_[t] = {static_cast<int8_t>(foundation ? 0 : 12), -1};
            } else {
                // A foundation builds up in its own suit, a tableau pile down in the other colour.
                // A 7 of Heart (value 6, colour 0) on the tableau wants value 5 with colour 1.
                const int value = top->ValueNumber() + (foundation ? 1 : -1);
                const int match = foundation ? top->TypeNumber() : 1 - top->Colour();
                const bool any = value >= 0 && value <= 12;
                // A foundation topped by a King would want 13 and a tableau pile topped by an Ace
                // -1; both are stored as -1, which no card's value equals.
                wants_[t] = {static_cast<int8_t>(any ? value : -1), static_cast<int8_t>(match)};
            }
        }
    }

    // The first pile in listing order (foundations 0..3, tableau 0..6) the card fits onto, or
    // none. The card's own pile is not excluded: use it for stock cards.
    const SolitaireHolderInfo* FirstFit(const SolitaireCardInfo& card) const {
        const int value = card.ValueNumber();
        for (size_t t = 0; t < 11; ++t) {
            const Want w = wants_[t];
            if (w.value != value) continue;
            if (w.match < 0 || w.match == (t < 4 ? card.TypeNumber() : card.Colour())) return piles_[t];
        }
        return nullptr;
    }

private:
    struct Want {
        int8_t value; // -1 takes nothing
        int8_t match; // suit on a foundation, colour on a tableau pile, -1 any
    };
    std::array<Want, 11> wants_;
    std::array<const SolitaireHolderInfo*, 11> piles_;
};
}  // namespace

SolitaireHolderData::SolitaireHolderData() {
    for (int i = 0; i < 7; ++i) {
        PlayHolders[static_cast<size_t>(i)].type = Kind::Play;
        PlayHolders[static_cast<size_t>(i)].Index = i;
    }
    for (int i = 0; i < 4; ++i) {
        ResultHolders[static_cast<size_t>(i)].type = Kind::Result;
        ResultHolders[static_cast<size_t>(i)].Index = i;
    }
    ReverseHolders[0].type = Kind::Reverse;
    ReverseHolders[0].Index = 0;
}

bool SolitaireHolderData::isMoveCorrect(const MoveInfo& move) const {
    const SolitaireHolderInfo* from = move.From;
    const SolitaireHolderInfo* to = move.To;
    if (from == nullptr || to == nullptr) return false;
    // Any draw is legal while the stock holds a card. The offset is not looked at here;
    // isMoveReplayable checks its range.
    if (from->type == Kind::Reverse && to->type == Kind::Reverse) return from->Count() > 0;
    if (from == to) return false;
    const SolitaireCardInfo* card = from->GetPlayableCard(move.FromOffset);
    if (card == nullptr || !card->InUse) return false;
    // Only the top card (offset 0) of a pile may go to a foundation, never a run. The stock is
    // exempt because its offsets count cards still to be drawn.
    if (to->type == Kind::Result && from->type != Kind::Reverse && move.FromOffset != 0) return false;
    return Fits(*card, *to);
}

// Asking can change the answer: an Ace going to a foundation uses up its suit's flag, so the same
// question then gives false until the next hint listing clears the flags.
bool SolitaireHolderData::isMoveHintCorrect(const MoveInfo& move) {
    if (!isMoveCorrect(move)) return false;
    if (move.To->type != Kind::Result || move.From->type == Kind::Result) return true;
    const SolitaireCardInfo* card = move.From->GetPlayableCard(move.FromOffset);
    return card->value != Value::A || TickAce(card->type);
}

// Returns true just once per suit between resets. Without this an Ace would be offered once for
// each empty foundation.
bool SolitaireHolderData::TickAce(SolitaireCardInfo::Type suit) {
    bool* flag = nullptr;
    switch (suit) {
    case SolitaireCardInfo::Type::Heart: flag = &hasTickMoveA_Heart; break;
    case SolitaireCardInfo::Type::Clover: flag = &hasTickMoveA_Club; break;
    case SolitaireCardInfo::Type::Tile: flag = &hasTickMoveA_Diamond; break;
    case SolitaireCardInfo::Type::Pike: flag = &hasTickMoveA_Spade; break;
    }
    if (flag == nullptr || *flag) return false;
    *flag = true;
    return true;
}

bool SolitaireHolderData::isMoveCombo(const MoveInfo& move) const {
    if (move.From == nullptr || move.To == nullptr) return false;
    if (IsDraw(move) || move.From->type == Kind::Result) return false;
    const SolitaireCardInfo* card = move.From->GetPlayableCard(move.FromOffset);
    if (card == nullptr || !card->InUse) return false;
    // A card that has already been on a pile of the target's kind since the deal does not count
    // again, so moving it back and forth earns nothing.
    if (card->isStir(move.To->type)) return false;
    // A King with no card at the next offset down is already at the bottom of its pile, so moving
    // it uncovers nothing.
    const bool kingOffBottom = move.From->type == Kind::Play && card->value == Value::K &&
                               move.From->GetPlayableCard(move.FromOffset - 1) == nullptr;
    return !kingOffBottom;
}

bool SolitaireHolderData::isMoveReplayable(const MoveInfo& move) const {
    if (!isMoveCorrect(move)) return false;
    if (IsDraw(move)) return move.FromOffset >= 1 && move.FromOffset <= move.From->Count();
    // A stock card must already be the waste top. A positive stock offset, as GetPlayOutMove may
    // give, is refused here until the draws have brought that card up.
    if (move.From->type == Kind::Reverse || move.From->type == Kind::Result) return move.FromOffset == 0;
    return true;
}

SolitaireHolderData::MoveInfo SolitaireHolderData::GetReverseMove(int d) const {
    const SolitaireHolderInfo& stock = Stock();
    const int64_t r = stock.RHolderIndex;
    // The reach stops at the last card, and 64-bit sums keep a large d from overflowing. With 24
    // cards and d = 3, position 22 gives offset 1; position 23 gives 0, raised to 1, the step past
    // the end.
    const int64_t reach = std::min<int64_t>(r + d, static_cast<int64_t>(stock.Count()) - 1);
    MoveInfo move;
    move.From = MutablePile(stock);
    move.To = MutablePile(stock);
    move.FromOffset = static_cast<int32_t>(std::max<int64_t>(1, reach - r));
    return move;
}

void SolitaireHolderData::MoveCard(MoveInfo& move) {
    // A reused record must not keep the card an earlier move turned up, or its undo
    // would turn down an unrelated card.
    move.NewInUse = nullptr;
    SolitaireHolderInfo* from = move.From;
    SolitaireHolderInfo* to = move.To;
    if (from == nullptr || to == nullptr) return;
    if (IsDraw(move)) {
        int wrapped = from->WrapStockPosition(static_cast<int64_t>(from->RHolderIndex) + move.FromOffset);
        // A draw moves no cards, only the waste position. The slot just past the last card stands
        // for an empty waste and is stored as -1.
        from->RHolderIndex = wrapped == from->Count() ? -1 : wrapped;
        return;
    }
    if (from == to) return;
    std::vector<SolitaireCardInfo*> cards = from->GetPlayableCardAll(move.FromOffset);
    if (cards.empty()) return;
    to->AddCard(cards);
    from->RemoveCard(cards);
    // Only the first card of the run records the move; ReverseMoveCard pops the same entry.
    cards.front()->Holders.push_back(to);
    if (from->type != Kind::Reverse) {
        SolitaireCardInfo* uncovered = from->Top();
        if (uncovered != nullptr && !uncovered->InUse) {
            uncovered->InUse = true;
            // Kept for the undo, which cannot otherwise tell a card this move turned up from one
            // that was face up before.
            move.NewInUse = uncovered;
        }
    } else if (from->Cards.empty()) {
        from->RHolderIndex = -1;
    }
}

void SolitaireHolderData::ReverseMoveCard(const MoveInfo& move) {
    SolitaireHolderInfo* from = move.From;
    SolitaireHolderInfo* to = move.To;
    if (from == nullptr || to == nullptr) return;
    if (IsDraw(move)) {
        int wrapped = from->WrapStockPosition(static_cast<int64_t>(from->RHolderIndex) - move.FromOffset);
        from->RHolderIndex = wrapped == from->Count() ? -1 : wrapped;
        return;
    }
    if (from == to) return;
    // The run is looked up on the target with the offset it had on the source, which finds the
    // right cards only while nothing has been moved on top of them since.
    std::vector<SolitaireCardInfo*> cards = to->GetPlayableCardAll(move.FromOffset);
    if (cards.empty()) return;
    if (from->type == Kind::Reverse) {
        const int32_t oldTop = from->RHolderIndex;
        from->AddCard(cards, oldTop + 1);
        to->RemoveCard(cards);
        // The card returns just after the current waste top and becomes the top itself: from
        // position 4 it goes in at 5. From an empty waste (-1) it goes in at 0.
        from->RHolderIndex = oldTop + 1;
    } else {
        if (move.NewInUse != nullptr) move.NewInUse->InUse = false;
        from->AddCard(cards);
        to->RemoveCard(cards);
    }
    // Entry 0, the pile dealt to, must stay, since the history is counted from it.
    if (cards.front()->Holders.size() > 1) cards.front()->Holders.pop_back();
}

std::vector<SolitaireHolderData::MoveInfo> SolitaireHolderData::GetAllAvailableMove(int d) const {
    std::vector<MoveInfo> moves;
    ForEachAvailableMove(d, [&](const MoveInfo& move, const SolitaireCardInfo&) {
        moves.push_back(move);
        // Returning true asks for the next move; false would end the listing.
        return true;
    });
    return moves;
}

std::vector<SolitaireHolderData::MoveInfo> SolitaireHolderData::GetAllAvailableHintMove(int d) {
    std::vector<MoveInfo> moves;
    GetAllAvailableHintMove(d, moves);
    return moves;
}

void SolitaireHolderData::GetAllAvailableHintMove(int d, std::vector<MoveInfo>& moves) {
    moves.clear();
    // Each listing starts afresh, or Aces offered last time would be missing. The flags stay set
    // afterwards, so isMoveHintCorrect refuses an Ace already listed here.
    hasTickMoveA_Spade = hasTickMoveA_Club = hasTickMoveA_Diamond = hasTickMoveA_Heart = false;
    // The hint test is the legality test plus the one-offer-per-Ace rule, taken in order; every
    // listed move is legal already, and foundations are never sources.
    ForEachAvailableMove(d, [&](const MoveInfo& move, const SolitaireCardInfo& card) {
        if (move.To->type != Kind::Result || card.value != Value::A || TickAce(card.type)) moves.push_back(move);
        return true;
    });
}

std::optional<SolitaireHolderData::MoveInfo> SolitaireHolderData::GetPlayOutMove(int d) const {
    // Keeps the remainders by d below from dividing by zero.
    if (d < 1) d = 1;
    // Moves that need no draw keep their listing order when the face-down stock cards are left
    // out, so a short listing finds the first of them.
    MoveInfo first;
    bool found = false;
    ForEachListed(d, false, [&](const MoveInfo& move, const SolitaireCardInfo& card) {
        if (move.From->type == Kind::Play && move.To->type == Kind::Play) {
            // A card leads at most one tableau move, and a bottom King stays put.
            if (card.Holders.size() >= 2) return true;
            if (card.value == Value::K && move.From->Cards.front() == &card) return true;
        }
        first.From = move.From;
        first.To = move.To;
        first.FromOffset = move.FromOffset;
        found = true;
        return false;
    });
    if (found) return first;

    // Only face-down stock cards are left: the one the fewest cards away (its offset; every
    // such offset is positive and names one source), to the first pile listed for it.
    const SolitaireHolderInfo& stock = Stock();
    const int count = stock.Count();
    const int r = stock.RHolderIndex;
    // Built once for both loops, since no pile changes during the search.
    const PileWants wants(*this);
    auto firstTarget = [&](const SolitaireCardInfo& card) -> const SolitaireHolderInfo* {
        return card.InUse ? wants.FirstFit(card) : nullptr;
    };
    auto answerWith = [&](int offset, const SolitaireHolderInfo& to) {
        MoveInfo move;
        move.From = MutablePile(stock);
        move.To = MutablePile(to);
        move.FromOffset = offset;
        return move;
    };
    // Offsets before the end grow with j and stay below those after turning over.
    for (int j = std::max(1, -r); r + j <= count - 1; ++j) {
        // Only cards that a draw of d stops at can be played, plus the last card, where a short
        // draw ends. With d = 3 and r = 3 of 24 cards, that is positions 6, 9 and so on to 21,
        // then 23.
        if (j % d != 0 && r + j != count - 1) continue;
        if (const auto* to = firstTarget(*stock.Cards[static_cast<size_t>(r + j)])) return answerWith(j, *to);
    }
    for (int j = 0; j < count; ++j) {
        // After turning over, draws stop at d - 1, 2d - 1 and so on, and at the last card. The
        // current waste top is skipped because it needs no draw and the first listing covered it.
        if (j == r || (j % d != d - 1 && j != count - 1)) continue;
        // The extra 1 is the empty-waste step between the last card and the first. With 24 cards,
        // r = 20 and j = 2 the offset is 7: positions 21, 22, 23, the empty step, then 0, 1, 2.
        if (const auto* to = firstTarget(*stock.Cards[static_cast<size_t>(j)])) return answerWith(count + 1 + j - r, *to);
    }
    return std::nullopt;
}

SolitaireHolderData::ShuffleInfo SolitaireHolderData::GetShuffleInfo() const {
    return GetShuffleInfo(SolitaireRandom::Default());
}

// Only plans the reshuffle and moves nothing. It takes the whole stock, waste included, and the
// face-down tableau cards, so face-up tableau cards and foundations stay as they are.
SolitaireHolderData::ShuffleInfo SolitaireHolderData::GetShuffleInfo(SolitaireRandom& random) const {
    std::vector<const SolitaireCardInfo*> collected(Stock().Cards.begin(), Stock().Cards.end());
    for (const SolitaireHolderInfo& pile : PlayHolders) {
        for (auto it = pile.Cards.rbegin(); it != pile.Cards.rend(); ++it) {
            if (!(*it)->InUse) collected.push_back(*it);
        }
    }
    struct Keyed {
        float key;
        const SolitaireCardInfo* card;
    };
    std::vector<Keyed> order;
    order.reserve(collected.size());
    // One random number is drawn per card in collected order, so changing that order changes the
    // result for a given seed.
    for (const SolitaireCardInfo* card : collected) order.push_back({random.Value01(), card});
    // Equal keys keep their collected order, so ties do not depend on the sort's implementation.
    std::stable_sort(order.begin(), order.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });

    ShuffleInfo info;
    info.Switches.reserve(collected.size());
    // Pairs each collected card with the one sorted into its place. Slots 5, 9, 12 with keys 0.7,
    // 0.2, 0.4 sort to 9, 12, 5, giving 5-9, 9-12, 12-5. A card may be paired with itself.
    for (size_t i = 0; i < collected.size(); ++i) info.Switches.push_back({collected[i]->Index, order[i].card->Index});
    return info;
}
