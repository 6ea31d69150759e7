// Board touch: which touches pick cards, and what a release turns into.
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "table/board/SolitaireGameplayTouchController.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "tests/table/anim/AnimFixture.h"
#include "tests/table/model/TablePosition.h"

namespace anim_test {
namespace {

using engine::Vector3;

class TouchControllerTest : public AnimFixture {
protected:
    bool Held(Tile* t) { return t->Highlight->activeSelf(); }
    // Reads the model, not the tiles, so a move can be checked before its animation has settled.
    // An empty pile gives "-", which matches no card code.
    std::string TopOf(const char* pile) {
        const SolitaireCardInfo* top = table_test::Pile(*board->Data, pile)->Top();
        return top ? table_test::CardCode(*top) : "-";
    }
    // Input takes screen coordinates, hence the conversion. The step after each touch lets the
    // board handle that phase before the next one is injected.
    void Finger(int id, engine::TouchPhase phase, Vector3 world) {
        app->input().InjectTouch(id, phase, ScreenOf(world));
        app->Step(kFine);
    }
};

// Busy is a card still gliding, Locked is the screen's hasAnim flag, and Complete is a board with
// all four foundations full.
enum class Refusal { Busy, Locked, Complete };

class RefusedTouch : public TouchControllerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedTouch, PicksNothingAndMovesNothing) {
    if (GetParam() == Refusal::Complete) {
        Laid("f0: AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH\nf1: AC 2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC\n"
             "f2: AD 2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD\nf3: AS 2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KS\n");
        ASSERT_TRUE(board->Data->isCompleted());
        Tile* king = TileOf("KH");
        // Kept from before the press, so that a king lifted in front of the others would show as a
        // changed order.
        const int order = king->OrderInLayer;
        Press(king->transform().position());
        EXPECT_FALSE(Held(king)) << "a won board's hidden cards are not to be picked";
        EXPECT_EQ(king->OrderInLayer, order);
        Release(king->transform().position() + Vector3{0.0f, -600.0f});
        EXPECT_EQ(TopOf("f0"), "KH");
        EXPECT_FALSE(board->isInBusy());
        return;
    }
    // The red 8H could legally go on the black 9S, so a tap that was not refused would move it.
    // The Ace gives the Busy case a card to set gliding.
    Laid("t0: #KS 8H\nt1: 9S\nt4: #KD AC\n");
    Tile* eight = TileOf("8H");
    if (GetParam() == Refusal::Busy) {
        Tap(TileOf("AC")->transform().position()); // the Ace glides off to its foundation
        ASSERT_TRUE(board->isInBusy());
    } else {
        screen->hasAnim = true;
    }
    Tap(eight->transform().position());
    EXPECT_FALSE(Held(eight));
    // Letting everything finish first shows that the refused tap was dropped and not merely put
    // off until the board was free.
    Settle();
    EXPECT_EQ(TopOf("t0"), "8H");
    EXPECT_EQ(board->touchController->Touching, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedTouch, ::testing::Values(Refusal::Busy, Refusal::Locked, Refusal::Complete));

TEST_F(TouchControllerTest, ASecondFingerPicksNothingAndTheFirstReleaseFreesTheBoard) {
    Laid("t0: #KS 8H\nt1: 9S\nt2: 5C\n");
    Tile* eight = TileOf("8H");
    Tile* five = TileOf("5C");
    Finger(1, engine::TouchPhase::Began, eight->transform().position());
    EXPECT_TRUE(Held(eight));
    Finger(2, engine::TouchPhase::Began, five->transform().position());
    EXPECT_FALSE(Held(five));
    // The second finger lifts while the first still holds 8H, so its release must neither drop
    // that card nor end the first touch. The first finger then lifts where it began, which counts
    // as a tap.
    Finger(2, engine::TouchPhase::Ended, five->transform().position());
    Finger(1, engine::TouchPhase::Ended, eight->transform().position());
    EXPECT_EQ(TopOf("t1"), "8H") << "the first finger's tap moved its card";
    EXPECT_EQ(board->touchController->Touching, nullptr);
    // A board with a card in motion refuses touches, so the third finger has to wait for the glide
    // to end.
    Settle();
    Finger(3, engine::TouchPhase::Began, five->transform().position());
    EXPECT_TRUE(Held(five)) << "free again";
    Finger(3, engine::TouchPhase::Ended, five->transform().position());
}

TEST_F(TouchControllerTest, ATapTakesTheFirstLegalTargetAndALoneFoundationAceStays) {
    // 6H fits on both black sevens, 7C in t1 and 7S in t3, so the result shows the order of the
    // search. The Ace has three empty foundations it could hop to, yet must stay in f0.
    Laid("t0: KS\nt1: 7C\nt2: 6H\nt3: 7S\nf0: AD\n");
    Tap(TileOf("6H")->transform().position());
    EXPECT_EQ(TopOf("t1"), "6H") << "piles are tried from the lowest";
    Settle();
    Tap(TileOf("AD")->transform().position());
    Settle();
    EXPECT_EQ(TopOf("f0"), "AD");
}

TEST_F(TouchControllerTest, ADropGoesToTheNearerOfTwoLegalPiles) {
    Laid("t0: KS\nt1: 7C\nt2: 6H\nt3: 7S\n");
    Tile* six = TileOf("6H");
    // The same two sevens are legal here. A tap would choose t1, so landing on t3 shows that the
    // drop position decides.
    const Vector3 nearT3 = TileOf("7S")->transform().position() + Vector3{-40.0f, -20.0f};
    Press(six->transform().position());
    MoveTo(six->transform().position() + Vector3{60.0f, 0.0f});
    MoveTo(nearT3);
    Release(nearT3);
    EXPECT_EQ(TopOf("t3"), "6H");
}

struct StockGesture {
    const char* name;
    float hold;     // seconds before the finger moves
    Vector3 slide;  // world units
    bool draws;
};

class StockGestures : public TouchControllerTest, public ::testing::WithParamInterface<StockGesture> {};

TEST_P(StockGestures, QuickOrLeftwardDraws) {
    const StockGesture& g = GetParam();
    // The leading bar leaves nothing turned, so the index starts at -1, and drawing one card makes
    // it 0.
    Laid("t0: KS\ns: | AH 2H\n");
    const Vector3 stock = StockPosition();
    Press(stock);
    Run(g.hold);
    MoveTo(stock + g.slide * 0.5f);
    Release(stock + g.slide);
    EXPECT_EQ(board->Data->Holder.Stock().RHolderIndex, g.draws ? 0 : -1) << g.name;
}

// The quick slide draws although it goes upward. After a hold of 0.5 seconds the direction and the
// length both count: 200 units to the left draws, while 200 upward or 600 to the left does not.
INSTANTIATE_TEST_SUITE_P(Cases, StockGestures,
                         ::testing::Values(StockGesture{"quick slide up", 0.1f, {0.0f, 200.0f}, true},
                                           StockGesture{"slow swipe left", 0.5f, {-200.0f, 20.0f}, true},
                                           StockGesture{"slow swipe up", 0.5f, {0.0f, 200.0f}, false},
                                           StockGesture{"slow long swipe left", 0.5f, {-600.0f, 0.0f}, false}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a case
                             // name, so "quick slide up" becomes "quick_slide_up".
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

} // namespace
} // namespace anim_test
