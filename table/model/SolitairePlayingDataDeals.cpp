// The deal generators and the greedy solvability check of SolitairePlayingData.
#include <algorithm>
#include <array>
#include <cmath>

#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitaireRandom.h"
#include "toolkit/FrequencyArray.h"

using Value = SolitaireCardInfo::Value;
using Suit = SolitaireCardInfo::Type;

namespace {
// Tableau piles 0..6, then the stock.
constexpr std::array<int, 8> kBucketCapacity = {1, 2, 3, 4, 5, 6, 7, 24};

FrequencyArray<int> BucketTable(const std::array<std::vector<SolitaireCardInfo>, 8>& buckets,
                                SolitaireRandom& random) {
    std::vector<FrequencyArray<int>::Element> entries;
    for (int b = 0; b < 8; ++b) {
        if (static_cast<int>(buckets[static_cast<size_t>(b)].size()) < kBucketCapacity[static_cast<size_t>(b)])
            entries.push_back({static_cast<float>(kBucketCapacity[static_cast<size_t>(b)]), b});
    }
    return FrequencyArray<int>(std::move(entries), [&random](float min, float max) {
        return min + random.Value01() * (max - min);
    });
}

void NumberSlots(std::vector<SolitaireCardInfo>& cards) {
    for (size_t i = 0; i < cards.size(); ++i) cards[i].Index = static_cast<int32_t>(i);
}
}  // namespace

std::vector<SolitaireCardInfo> SolitairePlayingData::NewCardList() {
    std::vector<SolitaireCardInfo> cards;
    cards.reserve(52);
    for (int v = 0; v < 13; ++v) {
        for (int s = 0; s < 4; ++s) cards.emplace_back(static_cast<Value>(v), static_cast<Suit>(s));
    }
    NumberSlots(cards);
    return cards;
}

std::vector<SolitaireCardInfo> SolitairePlayingData::NewCardListRandomShuffle() {
    return NewCardListRandomShuffle(MonoHelper::ByteSource(MonoHelper::CryptoByte));
}

std::vector<SolitaireCardInfo> SolitairePlayingData::NewCardListRandomShuffle(const MonoHelper::ByteSource& nextByte) {
    std::vector<SolitaireCardInfo> cards = NewCardList();
    MonoHelper::ShuffleList(cards, nextByte);
    NumberSlots(cards);
    return cards;
}

std::vector<SolitaireCardInfo> SolitairePlayingData::NewRandomCardList(float ignored) {
    return NewRandomCardList(ignored, SolitaireRandom::Default());
}

std::vector<SolitaireCardInfo> SolitairePlayingData::NewRandomCardList(float /*ignored*/, SolitaireRandom& random) {
    // Each suit from King down to Ace, so the back of each list is its lowest card.
    std::vector<std::vector<SolitaireCardInfo>> suits;
    for (int s = 0; s < 4; ++s) {
        auto& list = suits.emplace_back();
        for (int v = 12; v >= 0; --v) list.emplace_back(static_cast<Value>(v), static_cast<Suit>(s));
    }
    std::array<std::vector<SolitaireCardInfo>, 8> buckets;
    for (size_t b = 0; b < 8; ++b) buckets[b].reserve(static_cast<size_t>(kBucketCapacity[b]));
    FrequencyArray<int> table = BucketTable(buckets, random);

    // Lowest cards first, each into a pile that is not full, by the pile's weight.
    while (!suits.empty()) {
        const size_t pick = static_cast<size_t>(random.Range(0, static_cast<int>(suits.size())));
        std::vector<SolitaireCardInfo>& suit = suits[std::min(pick, suits.size() - 1)];
        SolitaireCardInfo card = suit.back();
        suit.pop_back();
        if (suit.empty()) suits.erase(suits.begin() + static_cast<std::ptrdiff_t>(std::min(pick, suits.size() - 1)));
        int b = table.GetRandomValue();
        if (b < 0 || b > 7 || static_cast<int>(buckets[static_cast<size_t>(b)].size()) >= kBucketCapacity[static_cast<size_t>(b)]) {
            // Only a draw outside the table could land here; keep the layout whole.
            b = 0;
            while (static_cast<int>(buckets[static_cast<size_t>(b)].size()) >= kBucketCapacity[static_cast<size_t>(b)]) ++b;
        }
        auto& bucket = buckets[static_cast<size_t>(b)];
        bucket.push_back(card);
        if (static_cast<int>(bucket.size()) == kBucketCapacity[static_cast<size_t>(b)] && !suits.empty())
            table = BucketTable(buckets, random);
    }

    // The stock in a uniformly random order.
    auto& stock = buckets[7];
    std::vector<std::pair<float, SolitaireCardInfo>> keyed;
    keyed.reserve(stock.size());
    for (const SolitaireCardInfo& card : stock) keyed.emplace_back(random.Value01(), card);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < stock.size(); ++i) stock[i] = keyed[i].second;

    // Each pile from its highest card (bottom) to its lowest (the face-up top) ...
    for (int p = 6; p >= 0; --p) std::reverse(buckets[static_cast<size_t>(p)].begin(), buckets[static_cast<size_t>(p)].end());
    // ... then the highest card goes back into the upper half, possibly on top.
    for (int p = 6; p >= 0; --p) {
        auto& pile = buckets[static_cast<size_t>(p)];
        const int length = static_cast<int>(pile.size());
        if (length < 2) continue;
        SolitaireCardInfo highest = pile.front();
        pile.erase(pile.begin());
        const int low = static_cast<int>(std::ceil(static_cast<float>(length) * 0.5f));
        const int at = std::clamp(random.Range(low, length), 0, length - 1);
        pile.insert(pile.begin() + at, highest);
    }

    // The stock first, then row by row from the bottom so the deal reads piles from the end.
    std::vector<SolitaireCardInfo> cards;
    cards.reserve(52);
    cards.insert(cards.end(), stock.begin(), stock.end());
    for (int row = 6; row >= 0; --row) {
        for (int p = 6; p >= row; --p) {
            const auto& pile = buckets[static_cast<size_t>(p)];
            if (static_cast<size_t>(row) < pile.size()) cards.push_back(pile[static_cast<size_t>(row)]);
        }
    }
    NumberSlots(cards);
    return cards;
}

std::vector<SolitaireCardInfo> SolitairePlayingData::NewRandomCardListAccurated(int difficulity, float ignored) {
    return NewRandomCardListAccurated(difficulity, ignored, SolitaireRandom::Default());
}

std::vector<SolitaireCardInfo> SolitairePlayingData::NewRandomCardListAccurated(int difficulity, float ignored,
                                                                                SolitaireRandom& random,
                                                                                const SolvableCheck& check) {
    constexpr int kChecks = 100;
    std::vector<SolitaireCardInfo> deal = NewRandomCardList(ignored, random);
    for (int failed = 0; failed < kChecks; ++failed) {
        if (check(deal, difficulity)) return deal;
        deal = NewRandomCardList(ignored, random);
    }
    return deal; // the 101st deal, unchecked
}

namespace {
// Draws while the next play-out move would be another draw. Between draws only the stock's
// split moves, so the tableau still offers nothing and which stock cards fit somewhere stays
// fixed: the next move is the waste top's when it fits (to the first pile listed, from its
// offset-0 source, which the listing names before any other), else another draw while the
// listing names a fitting face-down stock card. Answers that move, or none when the play-out
// should look afresh. `budget` caps the draws; `draws` counts them.
std::optional<SolitairePlayingData::MoveInfo> DrawTowardPlayableStockCard(SolitairePlayingData& game, int budget,
                                                                          int& draws) {
    SolitaireHolderData& holder = game.Holder;
    SolitaireHolderInfo& stock = holder.Stock();
    const int count = stock.Count();
    const int d = std::max(1, static_cast<int>(game.Difficulity));
    const SolitaireHolderData::PileWants wants(holder);
    std::array<SolitaireHolderInfo*, 52> firstFit{}; // where each stock card would go first; none
    for (int i = 0; i < count && i < 52; ++i) {
        const SolitaireCardInfo& card = *stock.Cards[static_cast<size_t>(i)];
        if (card.InUse) firstFit[static_cast<size_t>(i)] = wants.FirstFit(card);
    }
    auto fitsAt = [&](int position) {
        return position >= 0 && position < count && position < 52 && firstFit[static_cast<size_t>(position)] != nullptr;
    };
    draws = 0;
    while (draws < budget) {
        SolitairePlayingData::MoveInfo draw = holder.GetReverseMove(d);
        holder.MoveCard(draw);
        game.Moves.push_back(draw);
        ++draws;
        const int r = stock.RHolderIndex;
        if (fitsAt(r)) {
            SolitairePlayingData::MoveInfo move;
            move.From = &stock;
            move.To = firstFit[static_cast<size_t>(r)];
            move.FromOffset = 0;
            return move;
        }
        bool named = false; // a fitting face-down card the listing names: before the end, then after turning over
        for (int j = std::max(1, -r); r + j <= count - 1 && !named; ++j) named = (j % d == 0 || r + j == count - 1) && fitsAt(r + j);
        for (int j = 0; j < count && !named; ++j) named = j != r && (j % d == d - 1 || j == count - 1) && fitsAt(j);
        if (!named) break;
    }
    return std::nullopt;
}
}  // namespace

bool SolitairePlayingData::isSolveable(std::span<const SolitaireCardInfo> cards, int difficulity) {
    return PlayOut(cards, difficulity).solved;
}

SolitairePlayingData::PlayOutResult SolitairePlayingData::PlayOut(std::span<const SolitaireCardInfo> cards,
                                                                  int difficulity) {
    SolitairePlayingData game(cards, difficulity);
    game.Moves.reserve(512);
    // The play-out ends on its own (every move is progress); the cap only guards the frame.
    constexpr int kMaxSteps = 10000;
    for (int step = 0; step < kMaxSteps; ++step) {
        std::optional<MoveInfo> move = game.GetHintInfo();
        if (!move) break;
        if (move->From->type == SolitaireHolderInfo::Type::Reverse && move->FromOffset != 0) {
            int draws = 0;
            move = DrawTowardPlayableStockCard(game, kMaxSteps - step, draws);
            step += draws;
            if (!move) continue;
        }
        game.Holder.MoveCard(*move);
        game.Moves.push_back(*move);
    }
    PlayOutResult result{static_cast<int>(game.Moves.size()), true};
    for (const SolitaireHolderInfo& foundation : game.Holder.ResultHolders) {
        if (foundation.Count() <= 12) result.solved = false;
    }
    return result;
}
