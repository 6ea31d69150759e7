// The deal generators of SolitairePlayingData.
#include <algorithm>
#include <array>
#include <cmath>

#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitaireRandom.h"

using Value = SolitaireCardInfo::Value;
using Suit = SolitaireCardInfo::Type;

namespace {
// Tableau piles 0..6, then the stock.
constexpr std::array<int, 8> kBucketCapacity = {1, 2, 3, 4, 5, 6, 7, 24};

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
    // A checked stage deal makes up to 101 of these in one frame, so the piles are fixed arrays.
    struct Card {
        int value;
        int suit;
    };
    // The suits still holding cards, in order; each gives its lowest card left (Ace first).
    std::array<int, 4> suits = {0, 1, 2, 3};
    std::array<int, 4> nextValue = {};
    int suitsLeft = 4;
    std::array<std::array<Card, 24>, 8> buckets; // filled up to `filled`
    std::array<int, 8> filled{};
    auto full = [&](int b) { return filled[static_cast<size_t>(b)] >= kBucketCapacity[static_cast<size_t>(b)]; };

    // The weighted table of the piles that are not full: each owns the closed interval of its
    // running sum (a draw on a shared edge goes to the earlier one), weights by the pile's size.
    std::array<int, 8> entries{};
    std::array<float, 9> edges{};
    int entryCount = 0;
    auto rebuild = [&] {
        entryCount = 0;
        float sum = 0.0f;
        for (int b = 0; b < 8; ++b) {
            if (full(b)) continue;
            entries[static_cast<size_t>(entryCount)] = b;
            sum += static_cast<float>(kBucketCapacity[static_cast<size_t>(b)]);
            edges[static_cast<size_t>(++entryCount)] = sum;
        }
    };
    rebuild();

    // Lowest cards first, each into a pile that is not full, by the pile's weight.
    while (suitsLeft > 0) {
        const int pick = random.Range(0, suitsLeft);
        const int at = pick < 0 || pick > suitsLeft - 1 ? suitsLeft - 1 : pick;
        const int suit = suits[static_cast<size_t>(at)];
        const Card card{nextValue[static_cast<size_t>(suit)]++, suit};
        if (nextValue[static_cast<size_t>(suit)] == 13) {
            for (int i = at; i + 1 < suitsLeft; ++i) suits[static_cast<size_t>(i)] = suits[static_cast<size_t>(i + 1)];
            --suitsLeft;
        }
        const float length = edges[static_cast<size_t>(entryCount)];
        const float r = 0.0f + random.Value01() * (length - 0.0f);
        int b = 0; // a draw outside every interval reads as the first entry's default
        if (r >= 0.0f && r <= length) {
            // The edges rise strictly (every weight is above 0), so the first interval holding r
            // is the one after every edge below r; counted without a branch, as r is random.
            int below = 0;
            for (int i = 1; i < entryCount; ++i) below += edges[static_cast<size_t>(i)] < r ? 1 : 0;
            b = entries[static_cast<size_t>(below)];
        }
        if (full(b)) {
            // Only a draw outside the table could land here; keep the layout whole.
            b = 0;
            while (full(b)) ++b;
        }
        buckets[static_cast<size_t>(b)][static_cast<size_t>(filled[static_cast<size_t>(b)]++)] = card;
        if (full(b) && suitsLeft > 0) rebuild();
    }

    // The stock in a uniformly random order: a random key per card, stable sort by key. Each
    // card's place is the number of keys below its own, ties kept in order; counted without a
    // branch, as the keys are random.
    const auto& drawn = buckets[7];
    const int stockCount = filled[7];
    std::array<float, 24> keys;
    for (int i = 0; i < stockCount; ++i) keys[static_cast<size_t>(i)] = random.Value01();
    std::array<Card, 24> stock;
    for (int i = 0; i < stockCount; ++i) {
        const float key = keys[static_cast<size_t>(i)];
        int place = 0;
        for (int j = 0; j < i; ++j) place += keys[static_cast<size_t>(j)] <= key;
        for (int j = i + 1; j < stockCount; ++j) place += keys[static_cast<size_t>(j)] < key;
        stock[static_cast<size_t>(place)] = drawn[static_cast<size_t>(i)];
    }

    // Each pile from its highest card (bottom) to its lowest (the face-up top), then the highest
    // goes back into the upper half, possibly on top.
    for (int p = 6; p >= 0; --p) {
        auto& pile = buckets[static_cast<size_t>(p)];
        const int length = filled[static_cast<size_t>(p)];
        std::reverse(pile.begin(), pile.begin() + length);
    }
    for (int p = 6; p >= 0; --p) {
        auto& pile = buckets[static_cast<size_t>(p)];
        const int length = filled[static_cast<size_t>(p)];
        if (length < 2) continue;
        const Card highest = pile[0];
        const int low = static_cast<int>(std::ceil(static_cast<float>(length) * 0.5f));
        const int at = std::clamp(random.Range(low, length), 0, length - 1);
        std::copy(pile.begin() + 1, pile.begin() + at + 1, pile.begin());
        pile[static_cast<size_t>(at)] = highest;
    }

    // The stock first, then row by row from the bottom so the deal reads piles from the end.
    std::vector<SolitaireCardInfo> cards;
    cards.reserve(52);
    auto add = [&cards](const Card& c) { cards.emplace_back(static_cast<Value>(c.value), static_cast<Suit>(c.suit)); };
    for (int i = 0; i < stockCount; ++i) add(stock[static_cast<size_t>(i)]);
    for (int row = 6; row >= 0; --row) {
        for (int p = 6; p >= row; --p) {
            if (row < filled[static_cast<size_t>(p)]) add(buckets[static_cast<size_t>(p)][static_cast<size_t>(row)]);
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
