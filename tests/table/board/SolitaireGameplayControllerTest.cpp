/*
 * Tests the rules of the board controller: scoring, undo, reshuffle, hints, automatic play, the
 * clock and resuming a saved game. Most tests lay out a position as text, make moves through Play
 * or MoveCard, and compare the model's numbers or the position text afterwards. The model changes
 * as soon as a move is made, while the tiles follow over several frames. A test that goes on to
 * Undo or Shuffle after an animated step therefore calls Settle first, because a busy board
 * refuses both.
 */
#include <array>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayHolderController.h"
#include "table/views/SolitaireGameplayReverseHolderController.h"
#include "tests/table/board/BoardFixture.h"
#include "tests/table/model/TablePosition.h"

namespace board_test {
namespace {

using table_test::FindCard;

// Five streak moves onto t1, each onto the card just moved, and a stock to draw from.
constexpr std::string_view kLadder =
    "t0: #KS 8H\n"
    "t1: 9S\n"
    "t2: #KH 7S\n"
    "t3: #KC 6H\n"
    "t4: #KD 5S\n"
    "t5: #QS 4H\n"
    "t6: #QH 3S\n"
    "s: 9D 9C\n";

// Score, streak and the five letter counters in one value, so that a single comparison checks them
// together and a failure prints them all.
struct Numbers {
    int score, comboIndex, c, o1, m, b, o2;
    bool operator==(const Numbers&) const = default;
};

Numbers Read(const SolitairePlayingData& g) {
    return {g.Score, g.ComboIndex, g.Combo_C, g.Combo_O1, g.Combo_M, g.Combo_B, g.Combo_O2};
}

std::ostream& operator<<(std::ostream& os, const Numbers& n) {
    return os << "score " << n.score << " streak " << n.comboIndex << " letters " << n.c << n.o1 << n.m << n.b << n.o2;
}

using BoardTest = BoardFixture;

TEST_F(BoardTest, StreakScoresOneTwoThreeThenADrawBreaksItAndUndoWalksBack) {
    MakeBoard(kLadder);
    struct Step {
        const char* from;
        const char* to;
        Numbers after;
    };
    // Each streak move scores the length of the streak it makes, so the score runs 1, 3, 6. Each
    // also lights the next letter.
    const std::array<Step, 4> steps = {{
        {"t0", "t1", {1, 1, 1, 0, 0, 0, 0}},
        {"t2", "t1", {3, 2, 1, 1, 0, 0, 0}},
        {"t3", "t1", {6, 3, 1, 1, 1, 0, 0}},
        {"s", "s", {6, 0, 1, 1, 1, 0, 0}}, // a draw scores nothing and breaks the streak
    }};
    for (const Step& s : steps) {
        // A draw has no source and target pile in the usual sense, so its record comes from
        // GetReverseMove; the other steps are built from pile names.
        auto move = std::string(s.from) == "s" ? board->Data->Holder.GetReverseMove(1) : Move(s.from, 0, s.to);
        ASSERT_TRUE(board->MoveCard(move)) << s.from << ">" << s.to;
        EXPECT_EQ(Read(*board->Data), s.after) << s.from << ">" << s.to;
        EXPECT_EQ(move.score, s.after.score); // the record keeps the numbers after the move
    }
    // An icon keeps the suit number of the card that lit its letter: 4 for a heart, 1 for a spade.
    EXPECT_EQ(board->Data->Combo_Icon_C, 4); // 8H
    EXPECT_EQ(board->Data->Combo_Icon_O1, 1); // 7S
    EXPECT_EQ(board->Data->Combo_Icon_M, 4); // 6H

    // Undo restores score and letters of the move before and always restarts the streak.
    for (int i = 2; i >= 0; --i) {
        // With i = 2 the draw is taken back and the numbers after the third move return, score 6.
        // With i = 1 the 6H goes back and the score is 3. The streak is 0 each time, even where
        // the stored record had 2 or 3.
        ASSERT_TRUE(board->Undo());
        Settle();
        Numbers expected = steps[static_cast<size_t>(i)].after;
        expected.comboIndex = 0;
        EXPECT_EQ(Read(*board->Data), expected) << "after undo to move " << i;
    }
    ASSERT_TRUE(board->Undo());
    Settle();
    EXPECT_EQ(Read(*board->Data), (Numbers{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(board->Data->Combo_Icon_C, 4) << "icons are not restored";
    // All four moves are gone, so there is nothing left to undo.
    EXPECT_FALSE(board->Undo());
    EXPECT_EQ(Position(), table_test::Describe(*table_test::MakeGame(kLadder)));
}

TEST_F(BoardTest, ANeverMoved2OntoAFoundationCreditsTwoAndLightsCAndO) {
    MakeBoard("t0: #KS 2H\nf0: AH\n");
    ASSERT_TRUE(Play("t0", 0, "f0"));
    // The streak jumps from 0 to 2 and the score grows by that new streak once, to 2 and not to 1
    // + 2. Both steps of the streak light their letter.
    EXPECT_EQ(Read(*board->Data), (Numbers{2, 2, 1, 1, 0, 0, 0}));
    EXPECT_EQ(board->Data->Combo_Icon_C, 4);
    EXPECT_EQ(board->Data->Combo_Icon_O1, 4);
}

TEST_F(BoardTest, TheSixthStreakMoveLightsNoLetterButScoresSix) {
    MakeBoard(kLadder);
    const char* sources[] = {"t0", "t2", "t3", "t4", "t5", "t6"};
    for (const char* from : sources) ASSERT_TRUE(Play(from, 0, "t1")) << from;
    // 1 + 2 + 3 + 4 + 5 + 6 = 21. The five letters stand at one each, since there is no sixth to
    // light.
    EXPECT_EQ(Read(*board->Data), (Numbers{21, 6, 1, 1, 1, 1, 1}));
}

// The numbers may come from a damaged save: a streak move holds them at the end of the range.
TEST_F(BoardTest, StreakArithmeticHoldsAtTheEndOfTheRange) {
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        std::string_view position;
        const char* from;
        const char* to;
        Numbers before, after;
    };
    // Each case puts one number at or next to the limit. With the streak at the end, the added
    // score is the whole limit, and no letter lights because the streak is past five. In the last
    // case a credit of two would pass the limit by one, so the streak stops at it and so does 7
    // plus the streak.
    const Case cases[] = {
        {"score at the end", kLadder, "t0", "t1", {kMax, 0, 0, 0, 0, 0, 0}, {kMax, 1, 1, 0, 0, 0, 0}},
        {"streak at the end", kLadder, "t0", "t1", {0, kMax, 0, 0, 0, 0, 0}, {kMax, kMax, 0, 0, 0, 0, 0}},
        {"letter C at the end", kLadder, "t0", "t1", {5, 0, kMax, 0, 0, 0, 0}, {6, 1, kMax, 0, 0, 0, 0}},
        {"a credit of two one short of the end",
         "t0: #KS 2H\nf0: AH\n",
         "t0",
         "f0",
         {7, kMax - 1, 0, 0, 0, 0, 0},
         {kMax, kMax, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        MakeBoard(c.position);
        SolitairePlayingData& g = *board->Data;
        // Written straight into the model. Only these three differ from zero in the cases above,
        // so the other letters keep the zeros of the new game.
        g.Score = c.before.score, g.ComboIndex = c.before.comboIndex, g.Combo_C = c.before.c;
        ASSERT_TRUE(Play(c.from, 0, c.to)) << c.name;
        EXPECT_EQ(Read(g), c.after) << c.name;
        // The move record has to hold the capped score too, as undo takes its numbers from the
        // records.
        EXPECT_EQ(g.Moves.back().score, c.after.score) << c.name;
    }
}

TEST_F(BoardTest, WithComboCountOffEveryMoveScoresNothing) {
    MakeBoard(kLadder);
    board->ComboCount = false;
    ASSERT_TRUE(Play("t0", 0, "t1"));
    ASSERT_TRUE(Play("t2", 0, "t1"));
    EXPECT_EQ(Read(*board->Data), (Numbers{0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(BoardTest, IllegalMovesAreIgnored) {
    MakeBoard(kLadder);
    int changed = 0;
    // Counts status changes: a refused move must neither notify listeners nor leave a record, nor
    // start the clock.
    board->OnCardStatusChanged.AddListener([&] { ++changed; });
    EXPECT_FALSE(Play("t0", 0, "t2")); // 8H on 7S
    EXPECT_FALSE(Play("t1", 0, "t3")); // 9S on 6H
    EXPECT_FALSE(Play("t0", -1, "t1")); // a face-down card
    EXPECT_TRUE(board->Data->Moves.empty());
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(board->Playing);
}

TEST_F(BoardTest, ReshuffleAndItsUndoBringEveryCardBackWithTheWasteTop) {
    MakeBoard("t0: #KS #QH 2C\n"
              "t1: #5D #6D\n"
              "s: AH 2H 3H 4H 5H 6H | 7H 8H 9H\n");
    const std::string before = Position();
    // RHolderIndex is the index of the waste top in the stock pile, so six waste cards give 5. An
    // empty waste gives -1.
    ASSERT_EQ(board->Data->Holder.Stock().RHolderIndex, 5);
    ASSERT_TRUE(board->Shuffle());
    Settle();
    EXPECT_EQ(board->Data->Holder.Stock().RHolderIndex, -1);
    // Nine cards from stock and waste plus the four face-down tableau cards KS, QH, 5D and 6D. The
    // face-up 2C does not take part.
    EXPECT_EQ(SolitaireGameplayController::shuffleCardsAvailable, 9 + 4);
    ASSERT_TRUE(board->Data->Moves.back().IsShuffle());
    // A reshuffle changes which card lies where, but tile i must still show the card with Index i.
    // Otherwise looking up a card's tile would move the wrong one.
    for (size_t i = 0; i < board->CardController->Cards.size(); ++i)
        ASSERT_EQ(board->CardController->Cards[i]->info->Index, static_cast<int>(i)) << "tile " << i;

    ASSERT_TRUE(board->Undo());
    // Compared without Settle, since the model is restored before the tiles have flown back.
    EXPECT_EQ(Position(), before);
    EXPECT_EQ(board->Data->Holder.Stock().RHolderIndex, 5);
    for (size_t i = 0; i < board->CardController->Cards.size(); ++i)
        ASSERT_EQ(board->CardController->Cards[i]->info->Index, static_cast<int>(i)) << "tile " << i;
}

TEST_F(BoardTest, UndoAfterAReshuffleRestoresTheNumbersBeforeTheUndoneMove) {
    MakeBoard(kLadder);
    ASSERT_TRUE(Play("t0", 0, "t1"));
    ASSERT_TRUE(Play("t2", 0, "t1"));
    const Numbers beforeShuffle = Read(*board->Data);
    ASSERT_TRUE(board->Shuffle());
    Settle();
    EXPECT_EQ(Read(*board->Data), beforeShuffle) << "a reshuffle scores nothing and keeps the streak";
    ASSERT_TRUE(Play("t3", 0, "t1"));
    ASSERT_TRUE(board->Undo());
    Numbers expected = beforeShuffle;
    // The record before the undone move is the reshuffle, which has to carry the score of 3 and
    // the two letters along. Without them the undo would fall back to wrong numbers.
    expected.comboIndex = 0;
    EXPECT_EQ(Read(*board->Data), expected);
}

TEST_F(BoardTest, ReshuffleNeedsAStockEvenWithFaceDownTableauCards) {
    MakeBoard("t0: #KS #QH 2C\nt1: #5D 6D\n");
    EXPECT_FALSE(board->Shuffle());
    EXPECT_TRUE(board->Data->Moves.empty());
}

TEST_F(BoardTest, UndoLocksTheButtonsBeforeItStartsAndTheAnimationUnlocksThem) {
    MakeBoard(kLadder);
    ASSERT_TRUE(Play("t0", 0, "t1"));
    bool lockedAtStart = false;
    // The lock is read inside the event because the animation has released it again by the time
    // Settle returns.
    board->OnCardUndoStart.AddListener([&](SolitaireGameplayController::MoveInfo&) {
        lockedAtStart = screen->hasAnim;
    });
    ASSERT_TRUE(board->Undo());
    Settle();
    EXPECT_TRUE(lockedAtStart);
    EXPECT_FALSE(screen->hasAnim) << "the undo animation ends unlocked";
}

TEST_F(BoardTest, BusyWhileATileHasARunningTween) {
    MakeBoard(kLadder);
    ASSERT_TRUE(Play("t0", 0, "t1"));
    auto* tile = board->CardController->Cards[0].Get();
    // A tween that changes nothing but runs for 0.1 s, enough to make the board busy through the
    // tile's action list.
    TweenActionS* tween = TweenActionS::addTweenAction(&tile->gameObject(), [](float) {}, {0.0f, 1.0f}, 0.1f, nullptr);
    tile->actions.emplace_back(tween);
    EXPECT_TRUE(board->isInBusy());
    EXPECT_FALSE(board->Undo());
    EXPECT_FALSE(board->Shuffle());
    // Twice the tween's length, so it has ended and the same Undo that was refused above now goes
    // through.
    Step(0.2f);
    EXPECT_FALSE(board->isInBusy()) << "pruned after the tween ended";
    EXPECT_TRUE(board->Undo());
}

TEST_F(BoardTest, ClearActionsCutsTweensShortAndRunsTheirDestroyListeners) {
    MakeBoard(kLadder);
    auto* tile = board->CardController->Cards[0].Get();
    int destroyed = 0, finished = 0;
    TweenActionS* tween = TweenActionS::addTweenAction(&tile->gameObject(), [](float) {}, {0.0f, 1.0f}, 5.0f, nullptr);
    tween->onDestroy += [&] { ++destroyed; };
    tween->onFinish += [&] { ++finished; };
    tile->actions.emplace_back(tween);
    // The list is empty at once, while the destroy listener is checked a few frames later. The
    // finish listener must stay silent, because code waiting on it would take a cut tween for a
    // completed one.
    tile->ClearActions();
    EXPECT_TRUE(tile->actions.empty());
    Step(0.1f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(finished, 0);
}

// Draw three: TS goes up, then the stock card at offset 3 is drawn and played, then the rest.
constexpr std::string_view kEndgame =
    "f0: AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH\n"
    "f1: AC 2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC\n"
    "f2: AD 2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD\n"
    "f3: AS 2S 3S 4S 5S 6S 7S 8S 9S\n"
    "t0: TS\n"
    "s: | KS QS JS\n";

TEST_F(BoardTest, AutoCompletePlaysInOrderThenRunsTheFinishActionBeforeResetUI) {
    MakeBoard(kEndgame, 3);
    std::vector<std::string> played;
    board->OnCardMoved.AddListener([&](SolitaireGameplayController::MoveInfo& m) {
        played.push_back(table_test::MoveText(m));
    });
    bool completed = false;
    board->OnSolitaireCompleted.AddListener([&] { completed = true; });
    bool finished = false;
    board->Autoplay([&] {
        finished = true;
        screen->hasAnim = true; // ResetUI(true) must come after and clear it
    });
    EXPECT_TRUE(board->AutoplayRunning);
    // At 0.1 s the first wait of 0.15 s is still running. The next step brings the clock to 0.2 s,
    // which leaves room for one move only.
    Step(0.1f);
    EXPECT_TRUE(played.empty()) << "the first step waits 0.15 s";
    Step(0.1f);
    EXPECT_EQ(played.size(), 1u);

    // The screen double ignores locks and unlocks while AutoplayRunning is set, so the value
    // written here must survive the moves.
    screen->hasAnim = true;
    Step(0.3f);
    EXPECT_TRUE(screen->hasAnim) << "the automatic moves' animations leave the screen as it is";

    Step(2.0f);
    // The TS goes up first. Drawing at offset 3 then takes all three stock cards and leaves the JS
    // on top of the waste, so JS, QS and KS can follow in order.
    EXPECT_EQ(played, (std::vector<std::string>{"t0>f3", "s+3>s", "s>f3", "s>f3", "s>f3"}));
    EXPECT_TRUE(completed);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(board->AutoplayRunning);
    EXPECT_FALSE(screen->hasAnim);
    EXPECT_EQ(screen->resets, 1);
}

TEST_F(BoardTest, ClockWaitsForTheFirstMoveAndStandsStillUnderPanels) {
    MakeBoard(kLadder);
    Step(1.0f);
    EXPECT_FALSE(board->Playing);
    EXPECT_FLOAT_EQ(board->Data->Time, 0.0f);
    auto draw = board->Data->Holder.GetReverseMove(1);
    ASSERT_TRUE(board->MoveCard(draw)) << "a draw starts the clock too";
    Step(1.0f);
    EXPECT_NEAR(board->Data->Time, 1.0f, 0.05f);

    screen->overlap = 2;
    float held = board->Data->Time;
    Step(1.0f);
    // One panel stops the clock just as two do: it runs only with a count of zero, and the time
    // under panels is not added later.
    screen->overlap = 1;
    Step(1.0f);
    EXPECT_FLOAT_EQ(board->Data->Time, held);
    screen->overlap = 0;
    Step(1.0f);
    EXPECT_NEAR(board->Data->Time, held + 1.0f, 0.05f);
}

TEST_F(BoardTest, AResumedGameWithMovesRunsItsClockAtOnce) {
    SolitairePlayingSaveData record = NewDeal(1);
    record.Time = 12.5f;
    SolitairePlayingSaveData::MoveInfo draw;
    draw.FromOffset = 1;
    // Holder type 2 at both ends with an offset of 1 makes the record a draw of one card. Loading
    // replays it, which leaves one waste card and the index at 0.
    draw.FromHolderType = draw.ToHolderType = 2;
    record.Moves = std::vector<SolitairePlayingSaveData::MoveInfo>{draw};
    MakeBoard(record);
    EXPECT_TRUE(board->Playing);
    EXPECT_EQ(board->Data->Holder.Stock().RHolderIndex, 0);
    Step(1.0f);
    EXPECT_NEAR(board->Data->Time, 13.5f, 0.05f);
}

TEST_F(BoardTest, AResumedGameAfterAReshuffleHasEveryTileOnItsCardAndUndoesTheReshuffle) {
    // A plain deal with no position laid over it: the saved moves are replayed from the dealt card
    // list, so they have to start from that same table.
    MakeBoard(NewDeal(1));
    Settle();
    ASSERT_TRUE(Play("s", 1, "s"));
    ASSERT_TRUE(Play("s", 1, "s"));
    ASSERT_TRUE(board->Shuffle());
    Settle();
    ASSERT_TRUE(Play("s", 1, "s"));
    const SolitairePlayingSaveData saved = board->Data->CloneSaveData();
    const std::string before = Position();

    // The old board goes before its successor is made from the save, so the second one can take
    // nothing from it.
    engine::Destroy(&board->gameObject());
    MakeBoard(saved);
    EXPECT_EQ(Position(), before);
    for (size_t i = 0; i < board->Data->CardList.size(); ++i)
        EXPECT_EQ(board->CardController->Cards[i]->info, board->Data->CardList[i]) << "slot " << i;
    Settle();
    // This takes back the draw made after the reshuffle; the next undo reaches the reshuffle
    // itself. The waste then holds the two cards drawn before it, hence the index of 1.
    ASSERT_TRUE(board->Undo());
    Settle();
    ASSERT_TRUE(board->Undo()) << "the replayed reshuffle is undone like one made on this board";
    Settle();
    for (size_t i = 0; i < board->Data->CardList.size(); ++i)
        EXPECT_EQ(board->CardController->Cards[i]->info, board->Data->CardList[i]) << "slot " << i;
    EXPECT_EQ(board->Data->Holder.Stock().RHolderIndex, 1);
}

TEST_F(BoardTest, OnceWonNoMoveIsMadeAndNothingIsUndone) {
    MakeBoard("f0: AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH\n"
              "f1: AC 2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC\n"
              "f2: AD 2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD\n"
              "f3: AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS\n"
              "t0: KS\n");
    // The last King fills the fourth foundation, which sets Completed and stops the clock within
    // the same call.
    ASSERT_TRUE(Play("t0", 0, "f3"));
    EXPECT_TRUE(board->Completed);
    EXPECT_FALSE(board->Playing);
    const std::string won = Position();
    EXPECT_FALSE(Play("f3", 0, "t0")) << "a King may not leave a foundation of a won game";
    EXPECT_FALSE(board->Undo());
    EXPECT_FALSE(board->Shuffle());
    EXPECT_EQ(Position(), won);
}

TEST_F(BoardTest, UndoNeverTurnsDownACardItsMoveDidNotTurnUp) {
    MakeBoard("t0: #KS 9H\nt2: 4D\nt3: 5S\n");
    SolitaireCardInfo* bystander = FindCard(*board->Data, "9H");
    // A reused record still naming a card that some earlier move turned up.
    auto move = Move("t2", 0, "t3");
    // The 4D leaves an empty pile, so this move turns nothing up and MoveCard must clear the old
    // pointer. If it stayed, the undo would turn the 9H face down.
    move.NewInUse = bystander;
    ASSERT_TRUE(board->MoveCard(move));
    EXPECT_EQ(move.NewInUse, nullptr);
    ASSERT_TRUE(board->Undo());
    EXPECT_TRUE(bystander->InUse);
    EXPECT_EQ(Position(), "t0: #KS 9H\nt2: 4D\nt3: 5S\n");
}

TEST_F(BoardTest, UndoTurnsDownTheCardItsMoveTurnedUp) {
    MakeBoard("t0: #KS 9H\nt1: TS\n");
    ASSERT_TRUE(Play("t0", 0, "t1"));
    EXPECT_TRUE(FindCard(*board->Data, "KS")->InUse);
    ASSERT_TRUE(board->Undo());
    EXPECT_EQ(Position(), "t0: #KS 9H\nt1: TS\n");
    EXPECT_EQ(board->CardController->TileOf(FindCard(*board->Data, "KS"))->visibleState,
              SolitaireGameplayCardTileController::VisibleState::Hide);
}

TEST_F(BoardTest, AStoredLeftHandMirrorsTheLayoutOnce) {
    screen->rightHand = false;
    MakeBoard(kLadder);
    auto& stock = board->Holder->ReverseHolder->transform();
    EXPECT_LT(stock.position().x, 0.0f);
    const float x = stock.position().x;
    // Asking for the hand already in use must change nothing, since mirroring a second time would
    // send the stock back to the right.
    board->RightHand(false);
    EXPECT_FLOAT_EQ(stock.position().x, x);
    board->RightHand(true);
    EXPECT_FLOAT_EQ(stock.position().x, -x);
}

TEST_F(BoardTest, HintLeavesOutCardsThatMovedBeforeAndAnswersNoneWhenStuck) {
    MakeBoard("t0: 8H\nt1: 9S\nt2: 9C\n");
    auto hints = board->GetHintInfo();
    ASSERT_TRUE(hints);
    // The 8H fits on both black nines, which makes two hints, listed from the leftmost target.
    ASSERT_EQ(hints->size(), 2u);
    EXPECT_EQ(table_test::MoveText(hints->front()), "t0>t1");
    EXPECT_TRUE(board->Hint());
    EXPECT_TRUE(board->isHintViewing);
    ASSERT_TRUE(Play("t0", 0, "t1"));
    // 8H could go on to 9C, but it has moved already: shuffling it along is no hint.
    EXPECT_FALSE(board->GetHintInfo());
    EXPECT_FALSE(board->Hint());
}

} // namespace
} // namespace board_test
