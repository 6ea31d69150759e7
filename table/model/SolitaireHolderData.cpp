#include "table/model/SolitaireHolderData.h"

#include <algorithm>

#include "table/model/SolitaireRandom.h"

namespace {
using Kind = SolitaireHolderInfo::Type;
using Value = SolitaireCardInfo::Value;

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
    if (from->type == Kind::Reverse && to->type == Kind::Reverse) return from->Count() > 0;
    if (from == to) return false;
    const SolitaireCardInfo* card = from->GetPlayableCard(move.FromOffset);
    if (card == nullptr || !card->InUse) return false;
    const SolitaireCardInfo* top = to->Top();
    switch (to->type) {
    case Kind::Play:
        if (top == nullptr) return card->value == Value::K;
        return card->ValueNumber() == top->ValueNumber() - 1 && card->Colour() != top->Colour();
    case Kind::Result:
        if (from->type != Kind::Reverse && move.FromOffset != 0) return false;
        if (top == nullptr) return card->value == Value::A;
        return card->ValueNumber() == top->ValueNumber() + 1 && card->type == top->type;
    case Kind::Reverse:
        return false;
    }
    return false;
}

bool SolitaireHolderData::isMoveHintCorrect(const MoveInfo& move) {
    if (!isMoveCorrect(move)) return false;
    if (move.To->type != Kind::Result || move.From->type == Kind::Result) return true;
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

bool SolitaireHolderData::isMoveCombo(const MoveInfo& move) const {
    if (move.From == nullptr || move.To == nullptr) return false;
    if (IsDraw(move) || move.From->type == Kind::Result) return false;
    const SolitaireCardInfo* card = move.From->GetPlayableCard(move.FromOffset);
    if (card == nullptr || !card->InUse) return false;
    if (card->isStir(move.To->type)) return false;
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
        from->RHolderIndex = wrapped == from->Count() ? -1 : wrapped;
        return;
    }
    if (from == to) return;
    std::vector<SolitaireCardInfo*> cards = from->GetPlayableCardAll(move.FromOffset);
    if (cards.empty()) return;
    to->AddCard(cards);
    from->RemoveCard(cards);
    cards.front()->Holders.push_back(to);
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
    std::vector<SolitaireCardInfo*> cards = to->GetPlayableCardAll(move.FromOffset);
    if (cards.empty()) return;
    if (from->type == Kind::Reverse) {
        const int32_t oldTop = from->RHolderIndex;
        from->AddCard(cards, oldTop + 1);
        to->RemoveCard(cards);
        from->RHolderIndex = oldTop + 1;
    } else {
        if (move.NewInUse != nullptr) move.NewInUse->InUse = false;
        from->AddCard(cards);
        to->RemoveCard(cards);
    }
    if (cards.front()->Holders.size() > 1) cards.front()->Holders.pop_back();
}

void SolitaireHolderData::CollectSources(int d, Sources& out) const {
    if (d < 1) d = 1;
    // Tableau face-up cards, all tops in pile order first, then one under the top, ...
    int deepest = 0;
    for (const SolitaireHolderInfo& pile : PlayHolders) deepest = std::max(deepest, pile.Count());
    for (int depth = 0; depth < deepest; ++depth) {
        for (const SolitaireHolderInfo& pile : PlayHolders) {
            const int index = pile.Count() - 1 - depth;
            if (index >= 0 && pile.Cards[static_cast<size_t>(index)]->InUse) out.Add(MutablePile(pile), -depth);
        }
    }
    // Stock before its end: the cards that successive draws of d make the waste top.
    const SolitaireHolderInfo& stock = Stock();
    const int count = stock.Count();
    const int r = stock.RHolderIndex;
    for (int j = std::max(0, -r); r + j <= count - 1; ++j) {
        if (j % d == 0 || r + j == count - 1) out.Add(MutablePile(stock), j);
    }
    // Stock after turning over, offsets chosen to wrap to list index j.
    for (int j = 0; j < count; ++j) {
        if (j % d == d - 1 || j == count - 1) out.Add(MutablePile(stock), count + 1 + j - r);
    }
}

std::vector<SolitaireHolderData::MoveInfo> SolitaireHolderData::GetAllAvailableMove(int d) const {
    std::vector<MoveInfo> moves;
    ForEachAvailableMove(d, [&](const MoveInfo& move) {
        moves.push_back(move);
        return true;
    });
    return moves;
}

std::vector<SolitaireHolderData::MoveInfo> SolitaireHolderData::GetAllAvailableHintMove(int d) {
    hasTickMoveA_Spade = hasTickMoveA_Club = hasTickMoveA_Diamond = hasTickMoveA_Heart = false;
    std::vector<MoveInfo> moves;
    ForEachCandidate(d, [&](const MoveInfo& move) {
        if (isMoveHintCorrect(move)) moves.push_back(move);
        return true;
    });
    return moves;
}

SolitaireHolderData::ShuffleInfo SolitaireHolderData::GetShuffleInfo() const {
    return GetShuffleInfo(SolitaireRandom::Default());
}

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
    for (const SolitaireCardInfo* card : collected) order.push_back({random.Value01(), card});
    std::stable_sort(order.begin(), order.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });

    ShuffleInfo info;
    info.Switches.reserve(collected.size());
    for (size_t i = 0; i < collected.size(); ++i) info.Switches.push_back({collected[i]->Index, order[i].card->Index});
    return info;
}
