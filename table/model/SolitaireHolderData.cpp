/*
 * Lists, tests, applies and takes back moves, each being a source pile, a target pile and an
 * offset that names the leading card relative to the top. The listings gather candidate cards once
 * and then match them to every foundation and tableau pile. Applying a move appends to the leading
 * card's history and notes the card turned up, and undo relies on both, so moves must be undone in
 * reverse order. The same history steers the combo test and the play-out choice. The stock
 * position runs from -1, with no waste card, to the last index.
 */
#include "table/model/SolitaireHolderData.h"

#include <algorithm>

#include "table/model/SolitaireRandom.h"

namespace {
using Kind = SolitaireHolderInfo::Type;
using Value = SolitaireCardInfo::Value;

// A draw is encoded as a move from the stock to itself, with FromOffset as the number of positions
// to advance.
bool IsDraw(const SolitaireMoveInfo& move) {
    return move.From == move.To && move.From != nullptr && move.From->type == Kind::Reverse;
}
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
    // A draw needs only a stock with cards in it; its offset is not tested here.
    if (from->type == Kind::Reverse && to->type == Kind::Reverse) return from->Count() > 0;
    if (from == to) return false;
    const SolitaireCardInfo* card = from->GetPlayableCard(move.FromOffset);
    if (card == nullptr || !card->InUse) return false;
    // Only a single card goes up to a foundation, so a tableau card under others is refused. Stock
    // offsets are exempt, as a positive one names a card that drawing would bring up.
    if (to->type == Kind::Result && from->type != Kind::Reverse && move.FromOffset != 0) return false;
    return Fits(*card, *to);
}

bool SolitaireHolderData::isMoveHintCorrect(const MoveInfo& move) {
    if (!isMoveCorrect(move)) return false;
    // Only Aces coming from the tableau or the stock use up their flag; an Ace moved between
    // foundations passes freely.
    if (move.To->type != Kind::Result || move.From->type == Kind::Result) return true;
    // The card exists here: isMoveCorrect has looked it up, and a draw has already returned above.
    const SolitaireCardInfo* card = move.From->GetPlayableCard(move.FromOffset);
    if (card->value != Value::A) return true;
    bool* flag = nullptr;
    switch (card->type) {
    case SolitaireCardInfo::Type::Heart: flag = &hasTickMoveA_Heart; break;
    case SolitaireCardInfo::Type::Clover: flag = &hasTickMoveA_Club; break;
    case SolitaireCardInfo::Type::Tile: flag = &hasTickMoveA_Diamond; break;
    case SolitaireCardInfo::Type::Pike: flag = &hasTickMoveA_Spade; break;
    }
    if (flag == nullptr || *flag) return false;
    *flag = true;
    return true;
}

// Ask this before MoveCard, since the card is looked up in From by its offset.
bool SolitaireHolderData::isMoveCombo(const MoveInfo& move) const {
    if (move.From == nullptr || move.To == nullptr) return false;
    if (IsDraw(move) || move.From->type == Kind::Result) return false;
    const SolitaireCardInfo* card = move.From->GetPlayableCard(move.FromOffset);
    if (card == nullptr || !card->InUse) return false;
    // Going back to a kind of pile the card has already moved to earns nothing, so shuttling a
    // card cannot feed the streak.
    if (card->isStir(move.To->type)) return false;
    // A King with no card under it uncovers nothing when it leaves its pile.
    const bool kingOffBottom = move.From->type == Kind::Play && card->value == Value::K &&
                               move.From->GetPlayableCard(move.FromOffset - 1) == nullptr;
    return !kingOffBottom;
}

bool SolitaireHolderData::isMoveReplayable(const MoveInfo& move) const {
    if (!isMoveCorrect(move)) return false;
    if (IsDraw(move)) return move.FromOffset >= 1 && move.FromOffset <= move.From->Count();
    if (move.From->type == Kind::Reverse || move.From->type == Kind::Result) return move.FromOffset == 0;
    return true;
}

SolitaireHolderData::MoveInfo SolitaireHolderData::GetReverseMove(int d) const {
    const SolitaireHolderInfo& stock = Stock();
    const int64_t r = stock.RHolderIndex;
    // With 24 cards and d = 3, position -1 gives reach 2 and offset 3; position 22 gives reach 23
    // and offset 1. At position 23 the difference is 0, raised to 1 so that the draw turns the
    // stock over.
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
        // A position equal to the count means that no card is turned, which is stored as -1.
        from->RHolderIndex = wrapped == from->Count() ? -1 : wrapped;
        return;
    }
    if (from == to) return;
    std::vector<SolitaireCardInfo*> cards = from->GetPlayableCardAll(move.FromOffset);
    if (cards.empty()) return;
    to->AddCard(cards);
    from->RemoveCard(cards);
    // Only the leading card records the move; the cards carried on top of it keep their history.
    cards.front()->Holders.push_back(to);
    // The stock shows its cards through RHolderIndex, so only other piles turn up a new top.
    if (from->type != Kind::Reverse) {
        SolitaireCardInfo* uncovered = from->Top();
        if (uncovered != nullptr && !uncovered->InUse) {
            uncovered->InUse = true;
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
    // The offset counts back from the top, so it finds the same cards on To: a run of three moved
    // with -2 is again the last three. This holds only while To is as the move left it.
    std::vector<SolitaireCardInfo*> cards = to->GetPlayableCardAll(move.FromOffset);
    if (cards.empty()) return;
    if (from->type == Kind::Reverse) {
        // The card returns just behind the present waste top and becomes the top again: with
        // oldTop 4 it goes in at 5, and RHolderIndex ends at 5.
        const int32_t oldTop = from->RHolderIndex;
        from->AddCard(cards, oldTop + 1);
        to->RemoveCard(cards);
        from->RHolderIndex = oldTop + 1;
    } else {
        // Uses the card noted by MoveCard, so a card that was already face up before the move
        // stays so.
        if (move.NewInUse != nullptr) move.NewInUse->InUse = false;
        from->AddCard(cards);
        to->RemoveCard(cards);
    }
    // Entry 0, the pile dealt to, must survive, as isStir compares against it.
    if (cards.front()->Holders.size() > 1) cards.front()->Holders.pop_back();
}

void SolitaireHolderData::CollectSources(int d, Sources& out, bool faceDownStock) const {
    if (d < 1) d = 1;
    // Tableau face-up cards, all tops in pile order first, then one under the top, ...
    // Only as deep as the deepest face-up card: the face-down cards under it list nothing.
    // The piles are read into locals once, as stores into `out` could alias them.
    SolitaireCardInfo* const* cards[7];
    int top[7];
    int lowest[7];
    int deepest = 0;
    for (size_t p = 0; p < 7; ++p) {
        const SolitaireHolderInfo& pile = PlayHolders[p];
        cards[p] = pile.Cards.data();
        top[p] = pile.Count() - 1;
        // Assumes the face-down cards lie together at the bottom. A pile of six with four face
        // down gets lowest 4 and top 5, so two depths are listed.
        lowest[p] = 0;
        while (lowest[p] <= top[p] && !cards[p][lowest[p]]->InUse) ++lowest[p];
        deepest = std::max(deepest, top[p] + 1 - lowest[p]);
    }
    for (int depth = 0; depth < deepest; ++depth) {
        for (size_t p = 0; p < 7; ++p) {
            const int index = top[p] - depth;
            // Shorter piles run out first, and an empty one has top -1 and is skipped at once.
            if (index < lowest[p]) continue;
            const SolitaireCardInfo* card = cards[p][index];
            if (card->InUse) out.Add(MutablePile(PlayHolders[p]), -depth, card);
        }
    }
    // Stock before its end: the cards that successive draws of d make the waste top.
    const SolitaireHolderInfo& stock = Stock();
    const int count = stock.Count();
    const int r = stock.RHolderIndex;
    if (!faceDownStock) {
        // The waste top's own source comes first for every target; its wrapped twin never leads.
        if (r >= 0 && r < count) out.Add(MutablePile(stock), 0, stock.Cards[static_cast<size_t>(r)]);
        return;
    }
    // At position -1 the start is 1, since there is no waste top to name. With d = 3 and position
    // 2, offsets 0, 3, 6 name cards 2, 5, 8; the last card is listed even when a draw falls short
    // of d.
    for (int j = std::max(0, -r); r + j <= count - 1; ++j) {
        if (j % d == 0 || r + j == count - 1) out.Add(MutablePile(stock), j, stock.Cards[static_cast<size_t>(r + j)]);
    }
    // Stock after turning over, offsets chosen to wrap to list index j.
    for (int j = 0; j < count; ++j) {
        // With 24 cards, d = 3 and position 5, card 2 gets offset 24 + 1 + 2 - 5 = 22. Position 27
        // then wraps by 25, the count plus the empty position, back to 2.
        if (j % d == d - 1 || j == count - 1) out.Add(MutablePile(stock), count + 1 + j - r, stock.Cards[static_cast<size_t>(j)]);
    }
}

std::vector<SolitaireHolderData::MoveInfo> SolitaireHolderData::GetAllAvailableMove(int d) const {
    std::vector<MoveInfo> moves;
    ForEachAvailableMove(d, [&](const MoveInfo& move, const SolitaireCardInfo&) {
        moves.push_back(move);
        return true;
    });
    return moves;
}

std::vector<SolitaireHolderData::MoveInfo> SolitaireHolderData::GetAllAvailableHintMove(int d) {
    // The flags must be cleared first, or Aces offered by an earlier listing would be missing from
    // this one.
    hasTickMoveA_Spade = hasTickMoveA_Club = hasTickMoveA_Diamond = hasTickMoveA_Heart = false;
    std::vector<MoveInfo> moves;
    // The hint test is the legality test plus the one-offer-per-Ace rule, taken in order.
    ForEachAvailableMove(d, [&](const MoveInfo& move, const SolitaireCardInfo&) {
        if (isMoveHintCorrect(move)) moves.push_back(move);
        return true;
    });
    return moves;
}

std::optional<SolitaireHolderData::MoveInfo> SolitaireHolderData::GetPlayOutMove(int d) const {
    if (d < 1) d = 1;
    // Moves that need no draw keep their listing order when the face-down stock cards are left
    // out, so a short listing finds the first of them.
    Sources sources;
    CollectSources(d, sources, false);
    std::optional<MoveInfo> answer;
    ForEachListed(sources, [&](const MoveInfo& move, const SolitaireCardInfo& card) {
        // Without these two exceptions a play-out could go on for ever, passing a red six between
        // two black sevens or a King between empty piles.
        if (move.From->type == Kind::Play && move.To->type == Kind::Play) {
            // A card leads at most one tableau move, and a bottom King stays put.
            if (card.Holders.size() >= 2) return true;
            if (card.value == Value::K && move.From->Cards.front() == &card) return true;
        }
        answer = move;
        return false;
    });
    if (answer) return answer;

    // Only face-down stock cards are left: the one the fewest cards away (its offset; every
    // such offset is positive and names one source), to the first pile listed for it.
    const SolitaireHolderInfo& stock = Stock();
    const int count = stock.Count();
    const int r = stock.RHolderIndex;
    // No pile changes during this search, so what each one takes can be read once for all stock
    // cards.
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
        if (j % d != 0 && r + j != count - 1) continue;
        if (const auto* to = firstTarget(*stock.Cards[static_cast<size_t>(r + j)])) return answerWith(j, *to);
    }
    for (int j = 0; j < count; ++j) {
        // Position r is the waste top again, which fitted nowhere; the other conditions pick the
        // same cards as CollectSources.
        if (j == r || (j % d != d - 1 && j != count - 1)) continue;
        if (const auto* to = firstTarget(*stock.Cards[static_cast<size_t>(j)])) return answerWith(count + 1 + j - r, *to);
    }
    return std::nullopt;
}

SolitaireHolderData::ShuffleInfo SolitaireHolderData::GetShuffleInfo() const {
    return GetShuffleInfo(SolitaireRandom::Default());
}

SolitaireHolderData::ShuffleInfo SolitaireHolderData::GetShuffleInfo(SolitaireRandom& random) const {
    // The starting order is fixed, stock first and then each tableau pile from the top down, so
    // the same random values give the same permutation.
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
    for (const SolitaireCardInfo* card : collected) order.push_back({random.Value01(), card});
    // A stable sort keeps cards with equal keys in their collected order, which leaves the result
    // independent of the sort's inner workings.
    std::stable_sort(order.begin(), order.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });

    ShuffleInfo info;
    info.Switches.reserve(collected.size());
    // Each collected slot is paired with the slot sorted into its place. Slots 10, 20, 30 with
    // keys 0.7, 0.1, 0.4 give (10, 20), (20, 30), (30, 10), so each slot appears once on either
    // side.
    for (size_t i = 0; i < collected.size(); ++i) info.Switches.push_back({collected[i]->Index, order[i].card->Index});
    return info;
}
