// The deal, game questions (hint, auto-complete, completion, streak credit) and reshuffles.
#include <gtest/gtest.h>

#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitaireRandom.h"
#include "tests/table/model/TablePosition.h"

using namespace table_test;

namespace {

// The deck is ordered by value and then by suit, hearts, clubs, diamonds, spades, so slot = 4 *
// value + suit. Dealing takes cards from the end of the deck: the first row uses slots 51 to 45,
// the second starts at pile 1 with 44, and so on. The tops are therefore slots 51, 44, 38, 33, 29,
// 26 and 24. Slot 38 is 4 * 9 + 2, the ten of diamonds.
TEST(Deal, OrderedDeckLaysOutRowByRowFromTheEnd) {
    auto deck = SolitairePlayingData::NewCardList();
    ASSERT_EQ(deck.size(), 52u);
    EXPECT_EQ(CardCode(deck[0]), "AH");
    EXPECT_EQ(CardCode(deck[3]), "AS");
    EXPECT_EQ(CardCode(deck[51]), "KS");

    SolitairePlayingData game(deck, 1);
    const char* tops[] = {"KS", "QH", "TD", "9C", "8C", "7D", "7H"};
    for (int p = 0; p < 7; ++p) {
        const auto& pile = game.Holder.PlayHolders[static_cast<size_t>(p)];
        ASSERT_EQ(pile.Count(), p + 1);
        EXPECT_EQ(CardCode(*pile.Top()), tops[p]);
        // Pile p holds p + 1 cards, and only the last one, at index p, is face up.
        for (int i = 0; i < pile.Count(); ++i) EXPECT_EQ(pile.Cards[static_cast<size_t>(i)]->InUse, i == p);
    }
    const auto& stock = game.Holder.Stock();
    ASSERT_EQ(stock.Count(), 24);
    EXPECT_EQ(stock.RHolderIndex, -1);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(stock.Cards[static_cast<size_t>(i)], game.CardList[static_cast<size_t>(i)]);
        // Stock cards count as in use from the deal on, even before they are turned. Whether one
        // is turned is told by RHolderIndex, not by InUse.
        EXPECT_TRUE(stock.Cards[static_cast<size_t>(i)]->InUse);
        EXPECT_LE(stock.Cards[static_cast<size_t>(i)]->ValueNumber(), 5) << "A to 6 lie in the stock";
    }
    for (int i = 0; i < 52; ++i) {
        const SolitaireCardInfo& card = *game.CardList[static_cast<size_t>(i)];
        EXPECT_EQ(card.Index, i);
        // Each card points at this game's own list, and its index must match its slot there, since
        // reshuffles and saved games name cards by slot.
        EXPECT_EQ(card.Cards, &game.CardList);
        ASSERT_EQ(card.Holders.size(), 1u);
        // The dealt pile is already the first history entry. Code that looks for a card that has
        // moved must therefore test for two entries or more.
        EXPECT_EQ(card.Holders[0], card.Holder);
    }
    EXPECT_EQ(game.InitCardList, game.CardList);
}

// Zero and negative counts are raised to 1 when the game is built, so later arithmetic with the
// draw count does not meet a zero divisor.
TEST(Deal, DrawCountBelowTwoIsOne) {
    auto deck = SolitairePlayingData::NewCardList();
    for (auto [given, stored] : {std::pair{0, 1}, {1, 1}, {-4, 1}, {3, 3}}) {
        SolitairePlayingData game(deck, given);
        EXPECT_EQ(game.Difficulity, stored) << given;
    }
}

// Drawing one, the length of the stock does not matter once the tableau is face up. Drawing three,
// a stock of one card passes and a stock of two does not, because some cards may be out of reach
// behind others.
TEST(GameState, AutoCompleteNeedsEveryCardUpAndAShortStockWhenDrawingThree) {
    EXPECT_TRUE(MakeGame("t0: KS\ns: 5H", 3)->isAutocompleable());
    EXPECT_FALSE(MakeGame("t0: KS\ns: 5H | 6H", 3)->isAutocompleable());
    EXPECT_TRUE(MakeGame("t0: KS\ns: 5H | 6H 7H", 1)->isAutocompleable());
    EXPECT_FALSE(MakeGame("t0: #QD KS\ns: 5H", 1)->isAutocompleable());
}

TEST(GameState, CompletedOnlyWithFourKings) {
    std::string full;
    for (int f = 0; f < 4; ++f) {
        full += "f" + std::to_string(f) + ":";
        for (char v : std::string("A23456789TJQK")) full += std::string(" ") + v + "HCDS"[f];
        full += "\n";
    }
    EXPECT_TRUE(MakeGame(full)->isCompleted());
    // Cuts the text at the last King of spades, which also removes the closing newline, and lays
    // that King on t0. Three foundations are then full and the fourth ends at the Queen.
    auto shortOne = full.substr(0, full.rfind(" KS")) + "\nt0: KS\n";
    EXPECT_FALSE(MakeGame(shortOne)->isCompleted());
    // The fourth foundation is empty here, so the check must cope with a pile that has no top
    // card.
    EXPECT_FALSE(MakeGame("f0: AH\nf1: AC\nf2: AD")->isCompleted());
}

// Two kinds of move remain: 8H back onto 9C, and KD to an empty pile. The first is dropped because
// 8H already has two history entries, the second because KD lies at the bottom. The full listing
// still has them, so no hint does not mean no legal move.
TEST(Hint, NoneWhenOnlyMovedCardsCouldShuffleAlong) {
    auto game = MakeGame("t0: 9C 8H\nt1: 9S\nt2: KD");
    auto move = Move(*game, "t0", 0, "t1");
    game->Holder.MoveCard(move); // 8H has now moved once
    auto hint = game->GetHintInfo();
    ASSERT_FALSE(game->Holder.GetAllAvailableMove(1).empty());
    // The message is evaluated only when the check fails, which is when the hint has a value, so
    // the empty hint is not read.
    EXPECT_FALSE(hint.has_value()) << MoveText(*hint);
}

TEST(Hint, PrefersPlayableCardsThenTheNearestStockCard) {
    // Draw 3: AS is 3 cards away and AD 6 away; AS wins though AD is listed first.
    auto game = MakeGame("s: 5C 6C AS 7C 8C AD\nt0: 2H\nt1: 3H", 3);
    auto hint = game->GetHintInfo();
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(MoveText(*hint), "s+3>f0");

    // The Ace of spades is reachable with one draw and foundations are listed first, yet 8S onto
    // 9H wins because it needs no draw.
    auto playable = MakeGame("s: 5C 6C AS\nt0: 9H\nt1: 8S", 3);
    EXPECT_EQ(MoveText(*playable->GetHintInfo()), "t1>t0");

    auto waste = MakeGame("s: 5C 6C AS |\nt0: 9H", 3);
    EXPECT_EQ(MoveText(*waste->GetHintInfo()), "s>f0") << "the waste top is playable as it is";
}

// A King at the bottom can go to the five empty piles, t1 and t3 to t6, but each of those only
// swaps one empty pile for another. The hint ignores them and the listing does not.
TEST(Hint, SkipsABottomKing) {
    auto game = MakeGame("t0: KS\nt2: 5H");
    EXPECT_FALSE(game->GetHintInfo().has_value());
    EXPECT_EQ(game->Holder.GetAllAvailableMove(1).size(), 5u) << "the King to each empty pile";
}

// Works from a card instead of a pile: it finds where 7H lies and tries it on the foundations,
// then on the tableau piles by number.
TEST(CorrectMoves, FoundationsFirstThenTableauInOrder) {
    auto game = MakeGame("t0: 7H\nt2: 8S\nt5: 8C\nf1: 6H");
    auto moves = game->GetAllCorrectMove(*FindCard(*game, "7H"));
    std::vector<std::string> texts;
    for (const auto& m : moves) texts.push_back(MoveText(m));
    EXPECT_EQ(texts, (std::vector<std::string>{"t0>f1", "t0>t2", "t0>t5"}));
}

// ComboCards holds either cards or piles. A fresh card going from the tableau to a foundation
// gives two entries, and when its old pile is left empty, as with 2C, the second entry is that
// pile. A move within the tableau gives one, the card it leaves on top: 9C under 8H. Draws and
// moves off a foundation give none. No move is played, so each question is asked of the same
// position.
TEST(Benefit, CreditsByKindOfMove) {
    auto game = MakeGame("t0: 5D AH\nt1: 2C\nt2: 9C 8H\nt3: 9S\ns: 3D\nf1: AC\nf2: 2H");
    EXPECT_EQ(game->GetBenefit(Move(*game, "t0", 0, "f0")).ComboCards.size(), 2u) << "fresh Ace";
    auto freshTwo = game->GetBenefit(Move(*game, "t1", 0, "f1"));
    ASSERT_EQ(freshTwo.ComboCards.size(), 2u) << "fresh 2 alone on its pile counts its pile";
    EXPECT_TRUE(std::holds_alternative<SolitaireHolderInfo*>(freshTwo.ComboCards[1]));
    auto onTableau = game->GetBenefit(Move(*game, "t2", 0, "t3"));
    ASSERT_EQ(onTableau.ComboCards.size(), 1u);
    EXPECT_EQ(std::get<SolitaireCardInfo*>(onTableau.ComboCards[0]), FindCard(*game, "9C"));
    EXPECT_TRUE(game->GetBenefit(Move(*game, "s", 1, "s")).ComboCards.empty());
    EXPECT_TRUE(game->GetBenefit(Move(*game, "f2", 0, "t3")).ComboCards.empty());
}

// Seven slots take part: four stock cards and the face-down 2H, 3H and 5D. Face and place belong
// to the slot, not to the card, so a card that leaves the stock for a covered tableau slot must
// turn face down, and the one coming out must turn up.
TEST(Reshuffle, ExchangedPairsRestoreEverySlotPlaceAndFace) {
    auto game = MakeGame("t0: #2H #3H 4S\nt3: #5D 6C\ns: AC 2C | 3C 4C");
    const std::string before = Describe(*game);
    // A copy of the pointers, taken before the change, to prove that each slot gets back the very
    // same card object and not just one with the same face.
    std::vector<SolitaireCardInfo*> slots = game->CardList;
    SolitaireRandom random(3);
    auto info = game->Holder.GetShuffleInfo(random);
    ASSERT_EQ(info.Switches.size(), 7u);
    ASSERT_TRUE(game->isShuffleApplicable(info));
    game->ApplyShuffle(info);
    for (int i = 0; i < 52; ++i) EXPECT_EQ(game->CardList[static_cast<size_t>(i)]->Index, i);
    for (const auto* pile : {Pile(*game, "t0"), Pile(*game, "t3")}) {
        EXPECT_TRUE(pile->Top()->InUse);
        for (int i = 0; i + 1 < pile->Count(); ++i) EXPECT_FALSE(pile->Cards[static_cast<size_t>(i)]->InUse);
    }
    for (const auto* card : game->Holder.Stock().Cards) EXPECT_TRUE(card->InUse);

    // Exchanged() swaps source and target in each pair, which makes the inverse reshuffle. Undo of
    // a reshuffle rests on this.
    game->ApplyShuffle(info.Exchanged());
    EXPECT_EQ(Describe(*game), before);
    EXPECT_EQ(game->CardList, slots);
    for (int i = 0; i < 52; ++i) {
        const SolitaireCardInfo& card = *game->CardList[static_cast<size_t>(i)];
        EXPECT_EQ(card.Index, i);
        // The position names only some of the 52 cards, and the rest lie in no pile. For those
        // that do, the newest history entry has to follow the card to its new pile.
        if (card.Holder != nullptr) {
            EXPECT_EQ(card.Holders.back(), card.Holder) << CardCode(card);
        }
    }
}

// The sources and the targets must be the same set of slots, without repeats, or one card would be
// lost and another doubled. The accepted case is a cycle of three: AC to the slot of 2H, 2H to
// that of 2C, and 2C to that of AC.
TEST(Reshuffle, ApplicableOnlyToStockAndFaceDownSlotsAsAPermutation) {
    auto game = MakeGame("t0: #2H 4S\ns: AC 2C");
    const int ac = FindCard(*game, "AC")->Index, twoC = FindCard(*game, "2C")->Index;
    const int twoH = FindCard(*game, "2H")->Index, fourS = FindCard(*game, "4S")->Index;
    using Info = SolitaireHolderData::ShuffleInfo;
    EXPECT_TRUE(game->isShuffleApplicable(Info{{{ac, twoH}, {twoH, twoC}, {twoC, ac}}}));
    EXPECT_FALSE(game->isShuffleApplicable(Info{{{ac, fourS}, {fourS, ac}}})) << "face-up tableau card";
    EXPECT_FALSE(game->isShuffleApplicable(Info{{{ac, twoC}, {twoC, twoC}}})) << "repeated target";
    EXPECT_FALSE(game->isShuffleApplicable(Info{{{ac, twoC}}})) << "different sets";
    EXPECT_FALSE(game->isShuffleApplicable(Info{{{ac, 52}, {52, ac}}})) << "slot out of range";
    EXPECT_FALSE(game->isShuffleApplicable(Info{{{-1, ac}, {ac, -1}}}));
}

// A mark lasts ten seconds and ends at the limit itself: 9.5 keeps it, and another 0.5 removes it.
// It must leave both the card and the AttachGolds list.
TEST(GoldMarks, AgeOutAfterTheirDuration) {
    auto game = MakeGame("t0: 4S");
    SolitaireCardInfo& card = *FindCard(*game, "4S");
    game->AddGold(card);
    ASSERT_NE(card.Score, nullptr);
    game->Update(9.5f);
    EXPECT_NE(card.Score, nullptr);
    game->Update(0.5f);
    EXPECT_EQ(card.Score, nullptr);
    EXPECT_TRUE(game->AttachGolds.empty());
    EXPECT_FLOAT_EQ(game->Time, 10.0f);
}

}  // namespace
