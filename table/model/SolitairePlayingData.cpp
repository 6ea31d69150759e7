/*
 * Deals a game into its piles and answers questions about its current state: streak credit, legal
 * moves, hints, completion and reshuffles. Cards live in one storage vector, and CardList, the
 * piles and the gold marks refer to them by pointer, so each change of place must update the pile,
 * the card's Holder and its slot together. Checking a reshuffle is separate from applying it:
 * isShuffleApplicable tests the whole permutation, while ApplyShuffle tests only slot ranges and
 * targets. Gold marks are owned by AttachGolds, and a card merely points at its own.
 */
#include "table/model/SolitairePlayingData.h"

#include <algorithm>
#include <string>

#include "table/model/SolitaireLog.h"

namespace {
using Kind = SolitaireHolderInfo::Type;
using Value = SolitaireCardInfo::Value;

// Starts the card's Holders list with the pile it is dealt to; GetBenefit reads a list of length 1
// as "never moved".
void Place(SolitaireCardInfo& card, SolitaireHolderInfo& pile) {
    pile.Cards.push_back(&card);
    card.Holder = &pile;
    card.Holders.push_back(&pile);
}
}  // namespace

SolitairePlayingData::SolitairePlayingData(std::span<const SolitaireCardInfo> cards, int difficulity)
    : Difficulity(difficulity < 2 ? 1 : difficulity) {
    SolitaireLog::Info("Difficulity " + std::to_string(difficulity));
    // The full size is reserved up front because pointers to the elements are taken inside the
    // loop; a reallocation would leave them dangling.
    cardStorage_.reserve(cards.size());
    CardList.reserve(cards.size());
    for (const SolitaireCardInfo& given : cards) {
        SolitaireCardInfo& card = cardStorage_.emplace_back(given.value, given.type);
        card.Index = static_cast<int32_t>(CardList.size());
        card.Cards = &CardList;
        card.Holders.reserve(4);
        CardList.push_back(&card);
    }
    // Copied before play because ApplyShuffle rewrites CardList, while this list must keep the
    // order of the deal.
    InitCardList = CardList;

    for (SolitaireHolderInfo& pile : Holder.PlayHolders) pile.Cards.reserve(20);
    for (SolitaireHolderInfo& pile : Holder.ResultHolders) pile.Cards.reserve(13);
    Holder.Stock().Cards.reserve(24);

    // The tableau takes cards from the end of the list, row by row; the card a pile gets in
    // its own row is its face-up top.
    int next = static_cast<int>(CardList.size()) - 1;
    // With 52 cards, row 0 takes slots 51 down to 45 for piles 0 to 6, row 1 takes 44 down to 39
    // for piles 1 to 6, and so on. Pile p ends with p + 1 cards, and slots 0 to 23 remain for the
    // stock.
    for (int row = 0; row < 7; ++row) {
        for (int p = row; p < 7 && next >= 0; ++p) {
            SolitaireCardInfo& card = *CardList[static_cast<size_t>(next--)];
            Place(card, Holder.PlayHolders[static_cast<size_t>(p)]);
            card.InUse = p == row;
        }
    }
    for (int i = 0; i <= next; ++i) {
        SolitaireCardInfo& card = *CardList[static_cast<size_t>(i)];
        Place(card, Holder.Stock());
        // Stock cards count as in use from the start, so after the deal a false InUse marks a
        // face-down tableau card.
        card.InUse = true;
    }
}

void SolitairePlayingData::Update(float deltaTime) {
    Time += deltaTime;
    // Runs backwards so that erasing an entry does not make the loop skip its neighbour.
    for (size_t i = AttachGolds.size(); i-- > 0;) {
        AttachScore& mark = *AttachGolds[i];
        mark.Time += deltaTime;
        if (mark.Time >= mark.Duration) {
            // The erase below destroys the mark, so the card must let go of it first, unless it
            // already points at another one.
            if (mark.Card != nullptr && mark.Card->Score == &mark) mark.Card->Score = nullptr;
            AttachGolds.erase(AttachGolds.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Reads the source pile as it stands, so it must run before the move is applied. Draws, reshuffles
// and moves off a foundation earn nothing.
SolitairePlayingData::MoveBenefit SolitairePlayingData::GetBenefit(const MoveInfo& move) const {
    MoveBenefit benefit;
    if (move.From == nullptr || move.To == nullptr) return benefit;
    const bool draw = move.From == move.To && move.From->type == Kind::Reverse;
    if (draw || move.From->type == Kind::Result) return benefit;
    SolitaireCardInfo* card = move.From->GetPlayableCard(move.FromOffset);
    if (card == nullptr) return benefit;
    SolitaireCardInfo* under = move.From->GetPlayableCard(move.FromOffset - 1);
    if (move.From->type == Kind::Play && move.To->type == Kind::Play) {
        // Always one credit: the card left on top of the source, or the moved card itself when the
        // pile is emptied.
        benefit.ComboCards.emplace_back(under != nullptr ? under : card);
        return benefit;
    }
    benefit.ComboCards.emplace_back(card);
    // An Ace still on the tableau pile it was dealt to earns two credits when it goes to a
    // foundation; the same Ace coming from the stock earns one.
    const bool lowCardFirstMove = (card->value == Value::A || card->value == Value::_2) && card->Holders.size() == 1;
    if (lowCardFirstMove && move.From->type == Kind::Play && move.To->type == Kind::Result) {
        if (under != nullptr) {
            benefit.ComboCards.emplace_back(under);
        } else {
            benefit.ComboCards.emplace_back(move.From);
        }
    }
    return benefit;
}

std::vector<SolitairePlayingData::MoveInfo> SolitairePlayingData::GetAllCorrectMove(const SolitaireCardInfo& card) const {
    std::vector<MoveInfo> moves;
    if (card.Holder == nullptr) return moves;
    auto consider = [&](const SolitaireHolderInfo& pile) {
        if (&pile == card.Holder) return;
        MoveInfo move;
        move.From = card.Holder;
        // A move needs a mutable pile pointer, though nothing is changed here.
        move.To = const_cast<SolitaireHolderInfo*>(&pile);
        move.FromOffset = card.GetHolderPlayingOffset();
        if (Holder.isMoveCorrect(move)) moves.push_back(move);
    };
    for (const SolitaireHolderInfo& pile : Holder.ResultHolders) consider(pile);
    for (const SolitaireHolderInfo& pile : Holder.PlayHolders) consider(pile);
    return moves;
}

std::optional<SolitairePlayingData::MoveInfo> SolitairePlayingData::GetHintInfo() const {
    return Holder.GetPlayOutMove(Difficulity);
}

bool SolitairePlayingData::isAutocompleable() const {
    for (const SolitaireCardInfo* card : CardList) {
        if (!card->InUse) return false;
    }
    // All tableau cards must be face up. When more than one card is turned per draw, the stock
    // must also be down to one card at most.
    return Difficulity == 1 || Holder.Stock().Count() < 2;
}

bool SolitairePlayingData::isCompleted() const {
    for (const SolitaireHolderInfo& foundation : Holder.ResultHolders) {
        // Looks only at the top, relying on foundations being built upwards from the Ace, so that
        // a King means a full suit.
        const SolitaireCardInfo* top = foundation.Top();
        if (top == nullptr || top->value != Value::K) return false;
    }
    return true;
}

bool SolitairePlayingData::isShuffleApplicable(const SolitaireHolderData::ShuffleInfo& info) const {
    const size_t n = CardList.size();
    std::vector<unsigned char> seen(n, 0); // bit 1: a From slot, bit 2: a To slot
    for (const auto& pair : info.Switches) {
        if (pair.FromIndex < 0 || static_cast<size_t>(pair.FromIndex) >= n) return false;
        if (pair.ToIndex < 0 || static_cast<size_t>(pair.ToIndex) >= n) return false;
        unsigned char& from = seen[static_cast<size_t>(pair.FromIndex)];
        unsigned char& to = seen[static_cast<size_t>(pair.ToIndex)];
        // Pairs 3 to 7 and 7 to 3 leave both slots at 3, which passes. The pair 3 to 7 alone
        // leaves 1 and 2, which the loop below rejects.
        if ((from & 1) != 0 || (to & 2) != 0) return false;
        from |= 1;
        to |= 2;
    }
    for (size_t i = 0; i < n; ++i) {
        if (seen[i] == 0) continue;
        if (seen[i] != 3) return false;
        const SolitaireCardInfo& card = *CardList[i];
        const bool stock = card.Holder != nullptr && card.Holder->type == Kind::Reverse;
        const bool faceDown = card.Holder != nullptr && card.Holder->type == Kind::Play && !card.InUse;
        if (!stock && !faceDown) return false;
    }
    return true;
}

void SolitairePlayingData::ApplyShuffle(const SolitaireHolderData::ShuffleInfo& info) {
    const size_t n = CardList.size();
    for (const auto& pair : info.Switches) {
        if (pair.FromIndex < 0 || static_cast<size_t>(pair.FromIndex) >= n) return;
        if (pair.ToIndex < 0 || static_cast<size_t>(pair.ToIndex) >= n) return;
    }
    // Resolve every target before anything moves.
    std::vector<ShuffleData> resolved;
    resolved.reserve(info.Switches.size());
    for (const auto& pair : info.Switches) {
        ShuffleData data;
        data.Card = CardList[static_cast<size_t>(pair.FromIndex)];
        data.FromIndex = pair.FromIndex;
        data.ToIndex = pair.ToIndex;
        // Once pairs start to be written, slot ToIndex may already hold another card, and reading
        // its pile and position then would give the wrong place.
        const SolitaireCardInfo* partner = CardList[static_cast<size_t>(pair.ToIndex)];
        data.ToHolder = partner->Holder;
        data.ToHolderIndex = partner->GetHolderIndex();
        // Still before the first write, so giving up here leaves the game unchanged.
        if (data.ToHolder == nullptr || data.ToHolderIndex < 0) return;
        resolved.push_back(data);
    }
    for (const ShuffleData& data : resolved) {
        SolitaireCardInfo& card = *data.Card;
        // Overwrites the partner without saving it; the partner survives only because its own pair
        // places it elsewhere. The pairs must therefore form a permutation.
        data.ToHolder->Cards[static_cast<size_t>(data.ToHolderIndex)] = &card;
        card.Index = data.ToIndex;
        card.Holder = data.ToHolder;
        if (card.Holders.empty()) {
            card.Holders.push_back(data.ToHolder);
        } else {
            // Replaces the latest entry instead of adding one, so a reshuffle does not count as a
            // move in GetBenefit's never-moved test.
            card.Holders.back() = data.ToHolder;
        }
        CardList[static_cast<size_t>(data.ToIndex)] = &card;
        card.InUse = data.ToHolder->type == Kind::Reverse;
    }
}

void SolitairePlayingData::AddGold(SolitaireCardInfo& card) {
    // Drops an earlier mark first, so a card has at most one.
    RemoveGold(card);
    auto mark = std::make_unique<AttachScore>();
    mark->Card = &card;
    card.Score = mark.get();
    // Moving the unique_ptr leaves the mark at the same address, so card.Score stays valid.
    AttachGolds.push_back(std::move(mark));
}

void SolitairePlayingData::RemoveGold(SolitaireCardInfo& card) {
    if (card.Score == nullptr) return;
    const AttachScore* mark = card.Score;
    card.Score = nullptr;
    std::erase_if(AttachGolds, [mark](const std::unique_ptr<AttachScore>& m) { return m.get() == mark; });
}

int SolitairePlayingData::GetIndex(float value, std::span<const float> bounds) {
    for (size_t i = 0; i < bounds.size(); ++i) {
        // The comparison is strict: with bounds 10, 20, 30 a value of 10 gives 1, and 30 gives -1.
        if (bounds[i] > value) return static_cast<int>(i);
    }
    return -1;
}
