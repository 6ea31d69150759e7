// Deal generators and the greedy solvability check.
#include <gtest/gtest.h>

#include <set>

#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitaireRandom.h"
#include "tests/table/model/TablePosition.h"

using namespace table_test;

namespace {

std::string Codes(const std::vector<SolitaireCardInfo>& cards) {
    std::string out;
    for (const auto& card : cards) out += CardCode(card);
    return out;
}

void ExpectWholeDeck(const std::vector<SolitaireCardInfo>& cards) {
    ASSERT_EQ(cards.size(), 52u);
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < cards.size(); ++i) {
        seen.insert({cards[i].ValueNumber(), cards[i].TypeNumber()});
        EXPECT_EQ(cards[i].Index, static_cast<int>(i));
    }
    EXPECT_EQ(seen.size(), 52u);
}

TEST(Deals, ShuffleIsTheToolkitShuffleOfTheOrderedDeck) {
    // A constant byte 0 swaps entry 0 with the last entry of each shrinking prefix.
    auto cards = SolitairePlayingData::NewCardListRandomShuffle([] { return std::uint8_t{0}; });
    ExpectWholeDeck(cards);
    auto ordered = SolitairePlayingData::NewCardList();
    MonoHelper::ShuffleList(ordered, [] { return std::uint8_t{0}; });
    EXPECT_EQ(Codes(cards), Codes(ordered));
    ExpectWholeDeck(SolitairePlayingData::NewCardListRandomShuffle());
}

// Every draw at the bottom of its range: suits are picked in order, each card goes to the
// first pile that is not full, the stock keeps its order, re-insertion takes the lowest place.
class LowestRandom : public SolitaireRandom {
public:
    float Value01() override { return 0.0f; }
    int Range(int minInclusive, int) override { return minInclusive; }
};

TEST(Deals, EasyDealPlacesLowestFirstAndLiftsEachPilesLastCard) {
    LowestRandom random;
    SolitairePlayingData game(SolitairePlayingData::NewRandomCardList(0.0f, random), 1);
    EXPECT_EQ(Describe(game),
              "t0: AH\n"
              "t1: #2H 3H\n"
              "t2: #5H #4H 6H\n"
              "t3: #9H #8H #TH 7H\n"
              "t4: #AC #KH #QH #2C JH\n"
              "t5: #7C #6C #5C #8C #4C 3C\n"
              "t6: #AD #KC #QC #JC #2D #TC 9C\n"
              "s: 3D 4D 5D 6D 7D 8D 9D TD JD QD KD AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KS\n");
}

TEST(Deals, EasyDealFillsEveryPile) {
    SolitaireRandom random(11);
    for (int round = 0; round < 50; ++round) {
        auto cards = SolitairePlayingData::NewRandomCardList(0.0f, random);
        ExpectWholeDeck(cards);
        SolitairePlayingData game(cards, 1);
        for (size_t p = 0; p < 7; ++p) ASSERT_EQ(game.Holder.PlayHolders[p].Count(), static_cast<int>(p) + 1);
        ASSERT_EQ(game.Holder.Stock().Count(), 24);
    }
}

TEST(Deals, SameSeedSameDeal) {
    SolitaireRandom a(99), b(99);
    EXPECT_EQ(Codes(SolitairePlayingData::NewRandomCardList(0.0f, a)), Codes(SolitairePlayingData::NewRandomCardList(0.0f, b)));
}

TEST(Accurated, AnswersTheFirstDealThatPasses) {
    SolitaireRandom random(21), replay(21);
    int checks = 0;
    auto deal = SolitairePlayingData::NewRandomCardListAccurated(1, 0.0f, random, [&](auto, int d) {
        EXPECT_EQ(d, 1);
        return ++checks == 3;
    });
    EXPECT_EQ(checks, 3);
    std::vector<SolitaireCardInfo> third;
    for (int i = 0; i < 3; ++i) third = SolitairePlayingData::NewRandomCardList(0.0f, replay);
    EXPECT_EQ(Codes(deal), Codes(third));
}

TEST(Accurated, AfterAHundredFailuresAnswersThe101stDealUnchecked) {
    SolitaireRandom random(4), replay(4);
    int checks = 0;
    auto deal = SolitairePlayingData::NewRandomCardListAccurated(3, 0.0f, random, [&](auto, int) {
        ++checks;
        return false;
    });
    EXPECT_EQ(checks, 100);
    std::vector<SolitaireCardInfo> last;
    for (int i = 0; i < 101; ++i) last = SolitairePlayingData::NewRandomCardList(0.0f, replay);
    EXPECT_EQ(Codes(deal), Codes(last));
}

TEST(Solveable, OrderedDeckFlowsStraightUp) {
    // The stock holds every A..6 in order, so drawing one at a time feeds the foundations.
    auto deck = SolitairePlayingData::NewCardList();
    EXPECT_TRUE(SolitairePlayingData::isSolveable(deck, 1));
}

TEST(Solveable, ABuriedAceBlocksThePlayOut) {
    // Swap an Ace under a King at the bottom of pile 6: nothing can uncover it.
    auto deck = SolitairePlayingData::NewCardList();
    std::swap(deck[0], deck[45]); // entry 45 is dealt first to pile 6, at its bottom
    EXPECT_FALSE(SolitairePlayingData::isSolveable(deck, 1));
}

TEST(Solveable, EasyDealsAreMostlySolvedByThePlayOut) {
    SolitaireRandom random(8);
    for (int draw : {1, 3}) {
        int solved = 0;
        for (int i = 0; i < 40; ++i) solved += SolitairePlayingData::isSolveable(SolitairePlayingData::NewRandomCardList(0.0f, random), draw);
        EXPECT_GT(solved, 0) << "draw " << draw;
        auto deal = SolitairePlayingData::NewRandomCardListAccurated(draw, 0.0f, random);
        ExpectWholeDeck(deal);
    }
}

}  // namespace
