// The card animations as a player sees them: where each card is, when, which side it shows, and
// when the board is busy and the buttons come back.
#include <cmath>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayHolderController.h"
#include "table/views/SolitaireGameplayResultHolderController.h"
#include "table/views/SolitaireGameplayReverseHolderController.h"
#include "tests/table/anim/AnimFixture.h"
#include "tests/table/model/TablePosition.h"

namespace anim_test {
namespace {

using engine::Vector3;
using Shown = Tile::VisibleState;

// Two and a half fine frames, about 0.0104 s.
constexpr float kTol = 2.5f * kFine; // a routine or a tween end lands on a frame boundary

// Compares x and y and leaves out z. The default tolerance is half a unit.
bool Near(Vector3 a, Vector3 b, float eps = 0.5f) { return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps; }

class MoveAnimationTest : public AnimFixture {
protected:
    // The first time (since now) at which `pred` holds, or -1.
    struct Watch {
        std::function<bool()> pred;
        float at = -1.0f;
    };
    void RunWatching(float seconds, std::vector<Watch*> watches) {
        Run(seconds, [&](float t) {
            for (Watch* w : watches)
                if (w->at < 0.0f && w->pred()) w->at = t;
        });
    }
    // Looks at the tile's action list. Glides are in it and the flip of an uncovered card is not,
    // so a card can be turning while this answers false.
    bool Busy(Tile* t) const { return !t->actions.empty(); }
    // Seconds a straight glide at constant speed takes, measured in the plane: 1200 units at a
    // speed of 4800 take 0.25 s.
    float Flight(Vector3 from, Vector3 to, float speed) const {
        return engine::Vector2::Distance(from.xy(), to.xy()) / speed;
    }
};

TEST_F(MoveAnimationTest, DealStartsEachCardAfterAShareOfThePreviousFlightAndTurnsTheTopCardsAfterLanding) {
    // The board is built by hand because Laid would run the deal out before returning, and here
    // the deal itself is watched from its first frame.
    board = engine::Instantiate(*templ);
    board->gameObject().SetActive(true);
    screen->board = board;
    board->Init(SolitairePlayingData::FromSaveData(board_test::NewDeal()));
    screen->hasAnim = true; // the screen keeps its buttons locked over the deal

    struct Dealt {
        Tile* tile;
        int row;
        bool faceUp;
        Vector3 rest;
        // Times in seconds since Distribute, with -1 for not seen yet.
        float start = -1.0f, landed = -1.0f, face = -1.0f;
    };
    std::vector<Dealt> deal;
    // The deal goes row by row: row r covers columns r to 6, so the rows hold 7, 6, 5, 4, 3, 2 and
    // 1 cards, 28 in all. The first card of each row is the top of its column and the one that
    // lies face up.
    for (int r = 0; r < 7; ++r)
        for (int c = r; c < 7; ++c) {
            Tile* t = board->CardController->TileOf(board->Data->Holder.PlayHolders[c].Cards[r]);
            deal.push_back({t, r, c == r, t->GetStaticPosition()});
        }
    const Vector3 origin = board->Holder->positionToDistbuteCard->position();
    const float t0 = engine::Time::time();
    board->Distribute();
    float unlocked = -1.0f;
    Run(3.0f, [&](float t) {
        for (Dealt& d : deal) {
            // Leaving is read from the layer order, which rises to PickLayerOrder when the card
            // takes off. Landing is looked for only after that.
            if (d.start < 0 && d.tile->OrderInLayer == board->PickLayerOrder) d.start = t;
            if (d.start >= 0 && d.landed < 0 && Near(d.tile->transform().position(), d.rest, 0.01f)) d.landed = t;
            if (d.face < 0 && d.tile->visibleState == Shown::Show) d.face = t;
        }
        if (unlocked < 0 && !screen->hasAnim) unlocked = t;
    });
    (void)t0;

    // `expected` is the scheduled start of card k, `lastEnd` the latest moment at which a card has
    // landed and, if it is face up, finished its flip.
    float expected = 0.0f, lastEnd = 0.0f;
    for (size_t k = 0; k < deal.size(); ++k) {
        const Dealt& d = deal[k];
        // A dealt card needs 0.625 of the time that the distance over DistributeSpeed gives.
        const float flight = Flight(origin, d.rest, anim().DistributeSpeed) * 0.625f;
        ASSERT_GE(d.start, 0.0f) << "card " << k << " never left";
        EXPECT_NEAR(d.start, expected + kFine, kTol) << "card " << k;
        EXPECT_NEAR(d.landed, d.start + flight, kTol) << "card " << k;
        if (k > 0) {
            EXPECT_GT(d.start, deal[k - 1].start) << "distinct start times";
        }
        if (d.faceUp) {
            // Turned 0.0375 s after landing; the face comes up halfway through the flip.
            EXPECT_NEAR(d.face, d.landed + 0.0375f + anim().ShowCardDuration * 0.5f, kTol) << "card " << k;
        } else {
            EXPECT_LT(d.face, 0.0f) << "face-down card " << k << " stays down";
        }
        lastEnd = std::max(lastEnd, d.start + flight + (d.faceUp ? 0.0375f + anim().ShowCardDuration : 0.0f));
        // The next card leaves after 0.3375 of this flight, long before the landing, so several
        // cards are in the air at once. A flight of 0.2 s puts the next start 0.0675 s later.
        expected += flight * 0.3375f;
        // A finished row adds a short pause, first after card 6 and then after card 12. The size
        // test comes first so that deal[k + 1] is not read past the end.
        if (k + 1 == deal.size() || deal[k + 1].row != d.row) expected += 0.031875f;
    }
    // The buttons come back once the schedule has run out and the last card has turned.
    EXPECT_NEAR(unlocked, std::max(expected, lastEnd) + kFine, kTol);
    EXPECT_FALSE(board->isInBusy());
    for (const auto& tile : board->CardController->Cards)
        EXPECT_TRUE(Near(tile->transform().position(), tile->GetStaticPosition())) << tile->gameObject().name;
    int faces = 0;
    for (const auto& tile : board->CardController->Cards) faces += tile->visibleState == Shown::Show;
    EXPECT_EQ(faces, 7);
    EXPECT_GT(unlocked, 1.2f);
    EXPECT_LT(unlocked, 2.0f) << "a deal takes about a second and a half";
}

TEST_F(MoveAnimationTest, ATapGlidesOnlyTheMovedCardOverTheOthersAndTurnsTheCardItUncovered) {
    // The Ace goes to the first foundation and uncovers the King. The 5C is a bystander whose tile
    // must stay idle.
    Laid("t4: #KS AH\nt1: 5C\n");
    Tile* ace = TileOf("AH");
    Tile* king = TileOf("KS");
    const Vector3 from = ace->transform().position();
    const Vector3 to = board->Holder->ResultHolders->Tiles[0]->transform().position();
    Tap(from);
    // The model holds the finished move at once, while the tile has yet to glide there.
    ASSERT_EQ(table_test::Pile(*board->Data, "f0")->Top(), ace->info);

    const float flight = Flight(from, to, anim().MoveTapSpeed);
    EXPECT_GT(flight, 0.15f);
    EXPECT_LT(flight, 0.35f) << "a tap feels snappy";
    bool overOthers = true, othersIdle = true;
    float landed = -1.0f, kingFace = -1.0f;
    Run(flight + 0.1f, [&](float t) {
        // The layer is checked only while the Ace is away from its target, since on landing it
        // drops to its static order.
        if (!Near(ace->transform().position(), to)) overOthers &= ace->OrderInLayer >= board->PickLayerOrder;
        othersIdle &= !Busy(king) && !Busy(TileOf("5C"));
        if (landed < 0 && !Busy(ace)) landed = t;
        if (kingFace < 0 && king->visibleState == Shown::Show) kingFace = t;
    });
    EXPECT_TRUE(overOthers);
    EXPECT_TRUE(othersIdle) << "a flip is not in the busy list";
    // The margin is wider here because Tap has already run its own frames before this clock starts
    // at zero.
    EXPECT_NEAR(landed, flight, 3 * kTol);
    EXPECT_NEAR(kingFace, anim().ShowCardDuration * 0.5f, 3 * kTol);
    EXPECT_TRUE(Near(ace->transform().position(), to));
    EXPECT_EQ(ace->OrderInLayer, ace->GetStaticLayerOrder());
    // A flip narrows the card through its x scale, so a scale left below 1 would show a squeezed
    // King.
    EXPECT_FLOAT_EQ(king->transform().localScale.x, 1.0f);
}

TEST_F(MoveAnimationTest, ADropGlidesToItsPileAndAFailedDropGlidesBack) {
    Laid("t0: #KS 8H\nt1: 9S\n");
    Tile* eight = TileOf("8H");
    const Vector3 home = eight->transform().position();
    const Vector3 nowhere{0.0f, -700.0f, 0.0f};

    // Dropped far from any legal pile: it slides back and nothing moves in the game.
    Press(home);
    MoveTo(home + Vector3{0.0f, -200.0f});
    MoveTo(nowhere);
    EXPECT_TRUE(Near(eight->transform().position(), nowhere, 2.0f)) << "the card follows the finger";
    Release(nowhere);
    EXPECT_TRUE(board->isInBusy());
    // Settle returns the time it took, so this bounds the slide home by the flight at
    // MoveDragFailSpeed plus a few frames.
    EXPECT_LT(Settle(), Flight(nowhere, home, anim().MoveDragFailSpeed) + 3 * kTol);
    EXPECT_TRUE(Near(eight->transform().position(), home));
    EXPECT_EQ(table_test::Pile(*board->Data, "t0")->Top(), eight->info);
    EXPECT_FALSE(eight->Highlight->activeSelf());

    // Dropped over the nine: it settles on the nine's pile.
    const Vector3 nine = TileOf("9S")->transform().position();
    Press(home);
    // The finger is let go a little off the nine's centre: a drop need not be exact to count for
    // the pile.
    MoveTo(nine + Vector3{10.0f, -30.0f});
    Release(nine + Vector3{10.0f, -30.0f});
    EXPECT_EQ(table_test::Pile(*board->Data, "t1")->Top(), eight->info);
    Settle();
    // Settle waits for busy tiles only, and the flip of the uncovered King does not make a tile
    // busy. The extra 0.2 s lets it end before the King's face is checked.
    Run(0.2f);
    EXPECT_TRUE(Near(eight->transform().position(), eight->GetStaticPosition()));
    // The eight rests less than 100 units below the nine, so it has left the drop point for its
    // fanned place in the pile.
    EXPECT_GT(eight->transform().position().y, nine.y - 100.0f);
    EXPECT_EQ(TileOf("KS")->visibleState, Shown::Show);
}

TEST_F(MoveAnimationTest, AnIllegalTapShakesTheFaceAndPutsItBack) {
    Laid("t0: #KS 8H\nt1: 9H\n");
    Tile* eight = TileOf("8H");
    Tap(eight->transform().position());
    bool shook = false;
    // The shake moves the face image inside the tile and not the tile, so it is read from the
    // image's local position. Its offset and angle must both return to exactly zero, or repeated
    // taps would leave the face displaced.
    Run(0.3f, [&](float) { shook |= std::fabs(eight->Image->transform().localPosition.x) > 1.0f; });
    EXPECT_TRUE(shook);
    Run(0.2f);
    EXPECT_EQ(eight->Image->transform().localPosition, Vector3{});
    EXPECT_EQ(eight->Image->transform().localEulerAngles, Vector3{});
    EXPECT_TRUE(Near(eight->transform().position(), eight->GetStaticPosition()));
    EXPECT_EQ(table_test::Pile(*board->Data, "t0")->Top(), eight->info);
}

TEST_F(MoveAnimationTest, UndoGlidesTheCardBackTurnsItsUncoveredCardDownAndThenUnlocks) {
    Laid("t4: #KS AH\n");
    Tile* ace = TileOf("AH");
    const Vector3 home = ace->transform().position();
    Tap(home);
    Settle();
    // The King's flip may outlast the busy time, and the undo should start from a King that is
    // fully face up.
    Run(0.2f);
    ASSERT_EQ(TileOf("KS")->visibleState, Shown::Show);

    ASSERT_TRUE(board->Undo());
    EXPECT_TRUE(screen->hasAnim);
    float unlocked = -1.0f;
    bool lockedWhileFlying = true;
    Run(0.5f, [&](float t) {
        // While the Ace is away from home the lock has to hold in every frame; a single unlocked
        // frame turns the flag false for good.
        if (!Near(ace->transform().position(), home)) lockedWhileFlying &= screen->hasAnim;
        if (unlocked < 0 && !screen->hasAnim) unlocked = t;
    });
    EXPECT_TRUE(lockedWhileFlying);
    EXPECT_GT(unlocked, 0.1f) << "the buttons wait for the glide";
    EXPECT_TRUE(Near(ace->transform().position(), home));
    EXPECT_EQ(TileOf("KS")->visibleState, Shown::Hide);
}

TEST_F(MoveAnimationTest, StockDrawRecycleAndTheirUndosSlideAndTurnTheCards) {
    Laid("t0: KS\ns: | AH 2H 3H\n");
    Tile* cards[] = {TileOf("AH"), TileOf("2H"), TileOf("3H")};
    const Vector3 stock = StockPosition();

    // A tap on the stock draws one card: it slides to the top waste slot and turns on the way.
    Tap(stock);
    // Locked by hand after the tap, so that the unlock at the end of the slide can be seen.
    screen->hasAnim = true;
    float face = -1.0f;
    Run(0.4f, [&](float t) {
        if (face < 0 && cards[0]->visibleState == Shown::Show) face = t;
    });
    EXPECT_GT(face, 0.0f);
    EXPECT_LT(face, anim().ReverseCardDuration);
    EXPECT_TRUE(Near(cards[0]->transform().position(), WastePosition(2)));
    EXPECT_FALSE(screen->hasAnim) << "a waste slide gives the buttons back";

    Tap(stock);
    Settle();
    Tap(stock);
    Settle();
    // Each draw moves the earlier cards down one slot. The Ace lands in slot 2, goes to 1 with the
    // second draw and to 0 with the third.
    EXPECT_TRUE(Near(cards[2]->transform().position(), WastePosition(2)));
    EXPECT_TRUE(Near(cards[1]->transform().position(), WastePosition(1)));
    EXPECT_TRUE(Near(cards[0]->transform().position(), WastePosition(0)));

    // The turn-over: every waste card slides back onto the stock face down.
    Tap(stock);
    Settle();
    for (Tile* t : cards) {
        EXPECT_TRUE(Near(t->transform().position(), stock)) << t->gameObject().name;
        EXPECT_EQ(t->visibleState, Shown::Hide) << t->gameObject().name;
    }

    // Undoing the turn-over fans them out face up again; undoing a draw slides the card home.
    ASSERT_TRUE(board->Undo());
    Settle();
    Run(0.2f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Near(cards[i]->transform().position(), WastePosition(i))) << i;
        EXPECT_EQ(cards[i]->visibleState, Shown::Show) << i;
    }
    // The last draw before the turn-over was the 3H, so it alone goes back to the stock.
    ASSERT_TRUE(board->Undo());
    EXPECT_TRUE(board->isInBusy());
    Settle();
    EXPECT_TRUE(Near(cards[2]->transform().position(), stock));
    EXPECT_EQ(cards[2]->visibleState, Shown::Hide);
    EXPECT_FALSE(screen->hasAnim);
}

TEST_F(MoveAnimationTest, DrawingThreeTurnsEachDrawnCardOnce) {
    // Draw three is set in two places: the host's setting here and the deal record through the
    // last argument of Laid.
    screen->oneCard = false;
    Laid("t0: KS\ns: | AH 2H 3H 4H\n", 3);
    std::map<Tile*, int> turns;
    std::map<Tile*, bool> was;
    Tile* drawn[] = {TileOf("AH"), TileOf("2H"), TileOf("3H")};
    for (Tile* t : drawn) was[t] = false;
    Tap(StockPosition());
    Run(0.4f, [&](float) {
        for (Tile* t : drawn) {
            // A turn squeezes the card below half its width once. Counting only the step from wide
            // to narrow gives one per turn, however many frames the card stays narrow.
            bool narrow = t->transform().localScale.x < 0.5f;
            if (narrow && !was[t]) ++turns[t];
            was[t] = narrow;
        }
    });
    for (Tile* t : drawn) {
        EXPECT_EQ(turns[t], 1) << t->gameObject().name;
        EXPECT_EQ(t->visibleState, Shown::Show);
    }
    EXPECT_EQ(TileOf("4H")->visibleState, Shown::Hide);
}

} // namespace
} // namespace anim_test
