// Move rules, applying and taking back moves, the stock draw, move listings, reshuffles.
#include <gtest/gtest.h>

#include <algorithm>

#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitaireRandom.h"
#include "tests/table/model/TablePosition.h"

using namespace table_test;

namespace {

// One rule question: build the position, name a move, and say whether isMoveCorrect should accept
// it. The name also becomes part of the test's name.
struct LegalityCase {
    const char* name;
    // Piles are t for tableau, f for foundation and s for stock, with cards listed bottom first. A
    // # marks a card lying face down, and a bar in the stock ends the turned part. Without a bar
    // nothing is turned yet, so "s: AH" has no waste top.
    const char* position;
    const char* from;
    // On a tableau or foundation pile 0 is the top and -1 the card under it. On the stock it
    // counts from the waste top, so with nothing turned 1 names the first card and 0 names no
    // card.
    int offset;
    const char* to;
    bool legal;
};

class Legality : public testing::TestWithParam<LegalityCase> {};

// The rule is only asked here and no move is made, so the position printed on a failure is the one
// the row describes.
TEST_P(Legality, FollowsKlondike) {
    const LegalityCase& c = GetParam();
    auto game = MakeGame(c.position);
    EXPECT_EQ(game->Holder.isMoveCorrect(Move(*game, c.from, c.offset, c.to)), c.legal) << Describe(*game);
}

// The row "FaceDownStockCardPassesTest" fixes that isMoveCorrect alone lets an unturned stock card
// go to a foundation. Listings depend on that to offer cards further down the stock, and
// isMoveReplayable is the stricter test that refuses it. The generator at the end uses the row
// name in the test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, Legality,
    testing::Values(
        LegalityCase{"KingToEmptyTableau", "t0: KS", "t0", 0, "t1", true},
        LegalityCase{"QueenToEmptyTableau", "t0: QS", "t0", 0, "t1", false},
        LegalityCase{"RedSevenOnBlackEightClover", "t0: 7H\nt1: 8C", "t0", 0, "t1", true},
        LegalityCase{"RedSevenOnBlackEightPike", "t0: 7H\nt1: 8S", "t0", 0, "t1", true},
        LegalityCase{"RedSevenOnRedEight", "t0: 7H\nt1: 8D", "t0", 0, "t1", false},
        LegalityCase{"SevenOnNine", "t0: 7H\nt1: 9C", "t0", 0, "t1", false},
        LegalityCase{"RunUnderTopMoves", "t0: 7H 6S\nt1: 8C", "t0", -1, "t1", true},
        LegalityCase{"FaceDownCardNeverMoves", "t0: #7H 6S\nt1: 8C", "t0", -1, "t1", false},
        LegalityCase{"OffsetPastBottom", "t0: 7H\nt1: 8C", "t0", -1, "t1", false},
        LegalityCase{"SamePile", "t0: 7H", "t0", 0, "t0", false},
        LegalityCase{"AceFromTableauTop", "t0: AH", "t0", 0, "f2", true},
        LegalityCase{"AceUnderTopToFoundation", "t0: AH KS", "t0", -1, "f0", false},
        LegalityCase{"AceBetweenEmptyFoundations", "f0: AH", "f0", 0, "f1", true},
        LegalityCase{"AceFromWaste", "s: AH |", "s", 0, "f0", true},
        LegalityCase{"FaceDownStockCardPassesTest", "s: 5C | AH", "s", 1, "f0", true},
        LegalityCase{"TwoOnSameSuitAce", "t0: 2H\nf0: AH", "t0", 0, "f0", true},
        LegalityCase{"TwoOnOtherSuitAce", "t0: 2C\nf0: AH", "t0", 0, "f0", false},
        LegalityCase{"NonAceToEmptyFoundation", "t0: 2H", "t0", 0, "f0", false},
        LegalityCase{"TableauToStock", "t0: 2H\ns: 3C", "t0", 0, "s", false},
        LegalityCase{"DrawFromStock", "s: 3C", "s", 1, "s", true},
        LegalityCase{"DrawFromEmptyStock", "t0: KS", "s", 1, "s", false},
        LegalityCase{"NoCardTurnedNamesNothing", "s: AH\nt0: 2S", "s", 0, "f0", false}),
    [](const testing::TestParamInfo<LegalityCase>& info) { return std::string(info.param.name); });

// Stock offsets run round a ring of Count() + 1 places, where the extra place means that no card
// is turned. With 24 cards the ring has 25 places: starting from none turned, 1 is the first card,
// 24 the last, 25 is back at none, and 26 is the first card again. Going backwards, -1 gives the
// last card.
TEST(StockOffsets, WrapThroughThePlaceOfNoCardTurned) {
    std::string stock = "s:";
    for (const char* code : {"AH", "2H", "3H", "4H", "5H", "6H", "7H", "8H", "9H", "TH", "JH", "QH",
                             "KH", "AC", "2C", "3C", "4C", "5C", "6C", "7C", "8C", "9C", "TC", "JC"})
        stock += std::string(" ") + code;
    auto game = MakeGame(stock);
    const SolitaireHolderInfo& s = game->Holder.Stock();
    ASSERT_EQ(s.Count(), 24);
    EXPECT_EQ(s.GetPlayableCard(0), nullptr);
    EXPECT_EQ(CardCode(*s.GetPlayableCard(1)), "AH");
    EXPECT_EQ(CardCode(*s.GetPlayableCard(24)), "JC");
    EXPECT_EQ(s.GetPlayableCard(25), nullptr);
    EXPECT_EQ(CardCode(*s.GetPlayableCard(26)), "AH");
    EXPECT_EQ(CardCode(*s.GetPlayableCard(-1)), "JC");
    EXPECT_TRUE(s.GetPlayableCardAll(1).empty()) << "a run wrapping past no card names nothing";
}

// A draw moves only RHolderIndex. With three cards it goes from -1 to 0, 1 and 2, and the fourth
// draw steps onto the place of no card, which is -1 again.
TEST(Draw, TurnsOverAndBack) {
    auto game = MakeGame("s: AH 2H 3H");
    auto& holder = game->Holder;
    auto& stock = holder.Stock();
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        auto draw = holder.GetReverseMove(1);
        ASSERT_TRUE(holder.isMoveCorrect(draw));
        holder.MoveCard(draw);
        seen.push_back(stock.RHolderIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, -1}));
    // The record is built by hand with the same offset of 1 as the last draw. Taking it back steps
    // one place backwards from -1, which wraps to index 2.
    auto turnOver = Move(*game, "s", 1, "s");
    holder.ReverseMoveCard(turnOver);
    EXPECT_EQ(stock.RHolderIndex, 2) << "taking back the turn-over restores the full waste";
}

// The draw size is cut down to the cards still unturned: with two left, a draw of three becomes 2.
// With none left it is 1, the single step that turns the stock over. An empty stock gives 1 as
// well, so the caller must still ask isMoveCorrect before playing the draw.
TEST(Draw, CountsWhatIsLeft) {
    auto three = MakeGame("s: AH 2H 3H | 4H 5H");
    EXPECT_EQ(three->Holder.GetReverseMove(3).FromOffset, 2);
    auto fresh = MakeGame("s: AH 2H 3H 4H 5H");
    EXPECT_EQ(fresh->Holder.GetReverseMove(3).FromOffset, 3);
    auto allTurned = MakeGame("s: AH 2H |");
    EXPECT_EQ(allTurned->Holder.GetReverseMove(3).FromOffset, 1);
    auto empty = MakeGame("t0: KS");
    auto draw = empty->Holder.GetReverseMove(1);
    EXPECT_EQ(draw.FromOffset, 1);
    EXPECT_FALSE(empty->Holder.isMoveCorrect(draw));
}

// Offset -2 on t0 names 9C, so 9C, 8H and 7S travel together. The pile history in Holders grows
// for 9C alone, from one entry to two. Hints and combos read that history, so a change that
// recorded the whole run would alter what they offer.
TEST(MoveCard, RunRecordsOnlyItsLeadAndComesBackInOrder) {
    auto game = MakeGame("t0: #KD 9C 8H 7S\nt1: TH");
    const std::string before = Describe(*game);
    auto move = Move(*game, "t0", -2, "t1");
    ASSERT_TRUE(game->Holder.isMoveCorrect(move));
    game->Holder.MoveCard(move);
    EXPECT_EQ(Describe(*game), "t0: KD\nt1: TH 9C 8H 7S\n");
    EXPECT_EQ(FindCard(*game, "KD"), move.NewInUse);
    EXPECT_EQ(FindCard(*game, "9C")->Holders.size(), 2u);
    EXPECT_EQ(FindCard(*game, "8H")->Holders.size(), 1u);
    EXPECT_EQ(FindCard(*game, "7S")->Holders.size(), 1u);

    // Undo needs the same record that MoveCard filled in, because NewInUse tells it to turn KD
    // face down again. It also drops the last entry from the lead card's history.
    game->Holder.ReverseMoveCard(move);
    EXPECT_EQ(Describe(*game), before);
    EXPECT_EQ(FindCard(*game, "9C")->Holders.size(), 1u);
    EXPECT_EQ(FindCard(*game, "9C")->Holder, Pile(*game, "t0"));
}

// MoveCard must write NewInUse on each path, including the one where no card is turned up. In the
// second game 4D was face up from the start, so a leftover value would make undo turn it face
// down.
TEST(MoveCard, ClearsAStaleNewInUseSoUndoTurnsNothingDown) {
    // The board may hand in a record that still names the card an earlier move turned up.
    auto game = MakeGame("t0: #4D 9C\nt1: TH\nt2: 5S");
    auto uncovering = Move(*game, "t0", 0, "t1");
    uncovering.NewInUse = FindCard(*game, "5S");
    game->Holder.MoveCard(uncovering);
    EXPECT_EQ(uncovering.NewInUse, FindCard(*game, "4D"));

    auto game2 = MakeGame("t0: 4D 9C\nt1: TH");
    auto plain = Move(*game2, "t0", 0, "t1");
    plain.NewInUse = FindCard(*game2, "4D");
    game2->Holder.MoveCard(plain);
    EXPECT_EQ(plain.NewInUse, nullptr);
    game2->Holder.ReverseMoveCard(plain);
    EXPECT_EQ(Describe(*game2), "t0: 4D 9C\nt1: TH\n") << "undo turned down an unrelated card";
}

// Taking the waste top out shifts the later stock cards down and steps RHolderIndex back, here
// from 2 to 1, so 2D becomes the waste top. Undo has to put AH in again between 2D and 5C, not at
// the end of the stock.
TEST(MoveCard, WasteTopGoesBackToItsPlace) {
    auto game = MakeGame("s: 4C 2D AH | 5C 6C\nt0: 2S");
    auto move = Move(*game, "s", 0, "f1");
    ASSERT_TRUE(game->Holder.isMoveCorrect(move));
    game->Holder.MoveCard(move);
    EXPECT_EQ(Describe(*game), "t0: 2S\nf1: AH\ns: 4C 2D | 5C 6C\n");
    game->Holder.ReverseMoveCard(move);
    EXPECT_EQ(Describe(*game), "t0: 2S\ns: 4C 2D AH | 5C 6C\n");
    EXPECT_EQ(FindCard(*game, "AH")->Holders.size(), 1u);
}

// With one turned card RHolderIndex goes from 0 to -1, and undo must bring it back to 0. Otherwise
// AH would return unturned and print without the bar after it.
TEST(MoveCard, LastStockCardLeavesNothingTurned) {
    auto game = MakeGame("s: AH |");
    auto move = Move(*game, "s", 0, "f0");
    game->Holder.MoveCard(move);
    EXPECT_EQ(game->Holder.Stock().RHolderIndex, -1);
    game->Holder.ReverseMoveCard(move);
    EXPECT_EQ(Describe(*game), "s: AH |\n");
}

// isMoveReplayable adds limits to isMoveCorrect for moves read from a saved game. A stock card
// must be the waste top and a foundation card the top of its pile. The stock here has 5C turned
// and two cards left, so a draw of 2 is fine, 0 draws nothing, and 4 would go once round the four
// places and end where it began.
TEST(Replayable, RefusesMovesTheBoardNeverRecords) {
    auto game = MakeGame("s: 5C | AH 9D\nf0: AS 2S\nt0: 2H\nt1: 3H");
    EXPECT_TRUE(game->Holder.isMoveCorrect(Move(*game, "s", 1, "f1")));
    EXPECT_FALSE(game->Holder.isMoveReplayable(Move(*game, "s", 1, "f1"))) << "face-down stock card";
    EXPECT_TRUE(game->Holder.isMoveCorrect(Move(*game, "f0", -1, "t0")));
    EXPECT_FALSE(game->Holder.isMoveReplayable(Move(*game, "f0", -1, "t0"))) << "under a foundation top";
    EXPECT_TRUE(game->Holder.isMoveReplayable(Move(*game, "f0", 0, "t1")));
    EXPECT_TRUE(game->Holder.isMoveReplayable(Move(*game, "s", 2, "s")));
    EXPECT_FALSE(game->Holder.isMoveReplayable(Move(*game, "s", 0, "s")));
    EXPECT_FALSE(game->Holder.isMoveReplayable(Move(*game, "s", 4, "s")));
}

struct ComboCase {
    const char* name;
    const char* position;
    const char* from;
    int offset;
    const char* to;
    bool combo;
};

class Combo : public testing::TestWithParam<ComboCase> {};

// A combo is judged before the move is made, from the piles the lead card has already visited. The
// move must therefore be legal in the position as it stands, which is asserted first.
TEST_P(Combo, CountsFreshProgressOnly) {
    const ComboCase& c = GetParam();
    auto game = MakeGame(c.position);
    auto move = Move(*game, c.from, c.offset, c.to);
    ASSERT_TRUE(game->Holder.isMoveCorrect(move));
    EXPECT_EQ(game->Holder.isMoveCombo(move), c.combo);
}

// The two King rows differ only in what lies beneath. Moving a King that is already at the bottom
// of its pile gains nothing, while moving it off 4D uncovers a card.
INSTANTIATE_TEST_SUITE_P(
    Rules, Combo,
    testing::Values(ComboCase{"TableauToTableau", "t0: 7H\nt1: 8C", "t0", 0, "t1", true},
                    ComboCase{"Draw", "s: 7H", "s", 1, "s", false},
                    ComboCase{"OutOfFoundation", "f0: 7H\nt1: 8C", "f0", 0, "t1", false},
                    ComboCase{"KingOffTheBottom", "t0: KS", "t0", 0, "t1", false},
                    ComboCase{"KingOffACard", "t0: #4D KS", "t0", 0, "t1", true},
                    ComboCase{"WasteToFoundation", "s: AH |", "s", 0, "f0", true}),
    [](const testing::TestParamInfo<ComboCase>& info) { return std::string(info.param.name); });

// 2H goes up to the foundation, comes down onto 3S and is offered to the foundation again. Its
// history already holds a foundation, so going up a second time earns nothing, and a combo cannot
// be farmed by moving one card to and fro.
TEST(Combo, CardBackToAKindItVisited) {
    auto game = MakeGame("t0: 3S\nt1: 2H\nf0: AH\nt2: 4D");
    auto up = Move(*game, "t1", 0, "f0");
    game->Holder.MoveCard(up);
    auto down = Move(*game, "f0", 0, "t0");
    game->Holder.MoveCard(down);
    auto upAgain = Move(*game, "t0", 0, "f0");
    ASSERT_TRUE(game->Holder.isMoveCorrect(upAgain));
    EXPECT_FALSE(game->Holder.isMoveCombo(upAgain));
}

std::vector<std::string> Texts(const std::vector<SolitaireMoveInfo>& moves) {
    std::vector<std::string> out;
    for (const auto& m : moves) out.push_back(MoveText(m));
    return out;
}

// The target is the outer order and the source the inner one. AD therefore fills f0 to f3 first,
// and for t3 the tableau card 9C comes ahead of 9S from the stock. The same stock card may appear
// twice, once before and once after the turn-over.
TEST(Listing, FixedOrderFoundationsFirstThenTableauByDepth) {
    auto game = MakeGame("t0: 9C 8H\nt1: AD\nt2: #KC 9H\nt3: TD\ns: 2D 5C 7C 9S", 3);
    // Sources: the tops 8H AD 9H TD, then 9C one under t0's top; the stock before its end
    // at offsets 3 (7C) and 4 (9S, the last card); after turning over 7C and 9S again at
    // offsets 8 and 9.
    EXPECT_EQ(Texts(game->Holder.GetAllAvailableMove(3)),
              (std::vector<std::string>{"t1>f0", "t1>f1", "t1>f2", "t1>f3", "s+3>t0", "s+8>t0", "t0-1>t3",
                                        "s+4>t3", "s+9>t3"}));
}

// An Ace fits each empty foundation equally, so the hint listing keeps the first of these, t0>f0,
// and drops f1 and f3. AH onto 2S stays because its target is a tableau pile. The second call must
// give the same list, so nothing that marks an Ace as offered may outlast a listing.
TEST(Listing, HintOffersEachAceOnce) {
    auto game = MakeGame("t0: AH\nf2: AS\nt1: 2S");
    auto all = Texts(game->Holder.GetAllAvailableMove(1));
    EXPECT_EQ(all, (std::vector<std::string>{"t0>f0", "t0>f1", "t1>f2", "t0>f3", "t0>t1"}));
    auto hint = Texts(game->Holder.GetAllAvailableHintMove(1));
    EXPECT_EQ(hint, (std::vector<std::string>{"t0>f0", "t1>f2", "t0>t1"}));
    EXPECT_EQ(Texts(game->Holder.GetAllAvailableHintMove(1)), hint) << "flags reset per listing";
}

// The sources come in a fixed order: the whole stock, turned or not, then the face-down cards pile
// by pile from the top down, which puts 3H before 2H. Face-up 4S and 6C take no part. The targets
// are random, so they are sorted and checked only to be the same set of slots.
TEST(Shuffle, PairsStockThenFaceDownTopDown) {
    auto game = MakeGame("t0: #2H #3H 4S\nt3: #5D 6C\ns: AC 2C | 3C");
    SolitaireRandom random(7);
    auto info = game->Holder.GetShuffleInfo(random);
    std::vector<int> from, to;
    for (const auto& s : info.Switches) {
        from.push_back(s.FromIndex);
        to.push_back(s.ToIndex);
    }
    std::vector<int> expected;
    for (const char* code : {"AC", "2C", "3C", "3H", "2H", "5D"}) expected.push_back(FindCard(*game, code)->Index);
    EXPECT_EQ(from, expected);
    std::sort(to.begin(), to.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(to, expected);
}

TEST(Shuffle, NothingToShuffle) {
    auto game = MakeGame("t0: 4S\nf0: AH");
    EXPECT_TRUE(game->Holder.GetShuffleInfo().Switches.empty());
}

}  // namespace
