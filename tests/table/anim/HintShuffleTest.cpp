// Hint ghosts, the stock wiggle and the reshuffle flights, on their clock.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "table/views/ReverseHintBlinkController.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayHolderController.h"
#include "table/views/SolitaireGameplayReverseHolderController.h"
#include "tests/table/anim/AnimFixture.h"
#include "tests/table/model/TablePosition.h"

namespace anim_test {
namespace {

using engine::Vector3;

// Four fine frames, about 0.0167 s.
constexpr float kTol = 4.0f * kFine; // chained tweens each end on a frame boundary

class HintShuffleTest : public AnimFixture {
protected:
    // When the ghost count first reached 1, 2, 3..., and when the buttons came back.
    struct Timeline {
        // An entry is added only when the count rises above its highest so far. A third entry
        // therefore needs the first two ghosts still on show when the third comes up.
        std::vector<float> ghostAt;
        float unlocked = -1.0f;
    };
    Timeline Watch(float seconds) {
        Timeline line;
        // The inner loop pushes one time per new ghost, so two ghosts that come up in the same
        // frame get the same time instead of one being lost. Ghosts that go away remove nothing
        // from the list.
        Run(seconds, [&](float t) {
            while (Ghosts() > static_cast<int>(line.ghostAt.size())) line.ghostAt.push_back(t);
            if (line.unlocked < 0 && !screen->hasAnim) line.unlocked = t;
        });
        return line;
    }
    ReverseHintBlinkController& wiggle() { return *anim().HintBlink; }
};

// Three cards, each with one place to go.
constexpr const char* kThreeMoves = "t0: #KS 8H\nt1: #KH 9C\nt2: #KD 4D\nt3: #KC 5S\nt4: #QD JH\nt5: #QH QS\n";

TEST_F(HintShuffleTest, GhostsComeOneSecondApartAndTheButtonsReturnAQuarterSecondAfterTheLastFades) {
    Laid(kThreeMoves);
    ASSERT_TRUE(board->Hint());
    EXPECT_TRUE(screen->hasAnim) << "a ghost hint locks the buttons";
    ASSERT_EQ(board->GetHintInfo()->size(), 3u);
    Timeline line = Watch(4.0f);
    ASSERT_EQ(line.ghostAt.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(line.ghostAt[static_cast<size_t>(i)], 1.0f * i + kFine, kTol) << i;
    // The third ghost comes up at 2 s and the lock lasts 1.25 s from there, which makes 3.25 s. A
    // hint of a single ghost unlocks at 1.25 s by the same sum.
    EXPECT_NEAR(line.unlocked, 3.25f, kTol);
    Run(kFine);
    EXPECT_EQ(Ghosts(), 0);
    EXPECT_FALSE(board->isInBusy()) << "ghosts never make the board busy";
}

TEST_F(HintShuffleTest, AGhostGlidesFromItsCardToTheSlotBelowTheTargetTopCard) {
    Laid("t0: #KS 8H\nt1: #KH 9C\n");
    ASSERT_TRUE(board->Hint());
    Run(0.8f);
    ASSERT_EQ(Ghosts(), 1);
    engine::Transform& cards = board->CardController->transform();
    engine::GameObject* ghost = nullptr;
    // A ghost is told from a real card by its lack of a Tile component. The loop keeps the last
    // match, so it needs the check above that exactly one ghost is there.
    for (int i = 0; i < cards.childCount(); ++i)
        if (!cards.GetChild(i)->gameObject().GetComponent<Tile>()) ghost = &cards.GetChild(i)->gameObject();
    ASSERT_NE(ghost, nullptr);
    // The slot lies one TileDistance below the 9C, where the 8H would rest after the move.
    const Vector3 slot = TileOf("9C")->transform().position() - Vector3{0.0f, board->TileDistance};
    EXPECT_NEAR(ghost->transform().position().x, slot.x, 0.5f);
    EXPECT_NEAR(ghost->transform().position().y, slot.y, 0.5f);
}

TEST_F(HintShuffleTest, TheWasteTopGetsAGhostLikeAnyOtherCard) {
    // The hint lists the Ace on the waste top, then the draw that would reach the 2.
    Laid("t0: #KS 3C\ns: 2H AS |\n");
    ASSERT_TRUE(board->Hint());
    EXPECT_TRUE(screen->hasAnim);
    Timeline line = Watch(2.0f);
    // The hinted draw adds neither a ghost nor lock time: the count stays at one and the buttons
    // return after the 1.25 s of a lone ghost.
    ASSERT_EQ(line.ghostAt.size(), 1u);
    EXPECT_NEAR(line.unlocked, 1.25f, kTol);
}

TEST_F(HintShuffleTest, StoppingAHintDropsTheGhostsNotYetShownAndGivesTheButtonsBack) {
    Laid(kThreeMoves);
    ASSERT_TRUE(board->Hint());
    // Half a second in, the first ghost is up and the second is not due until 1 s. The 3 s watched
    // after the stop cover the times at which both remaining ghosts would have come.
    Run(0.5f);
    ASSERT_EQ(Ghosts(), 1);
    board->StopHint();
    Run(kFine);
    EXPECT_FALSE(screen->hasAnim);
    Timeline line = Watch(3.0f);
    // An empty list also shows that the first ghost is gone, because Watch would record a leftover
    // one in its first frame.
    EXPECT_TRUE(line.ghostAt.empty()) << "no ghost comes up after the stop";
}

TEST_F(HintShuffleTest, ADrawOnlyHintWigglesTheStockUntilTheNextTouchWithoutLocking) {
    Laid("t0: #KS 3C\ns: | 2H 4S\n");
    ASSERT_TRUE(board->Hint());
    Run(0.1f);
    EXPECT_FALSE(screen->hasAnim);
    EXPECT_TRUE(wiggle().gameObject().activeSelf());
    Tile* stockCards[] = {TileOf("2H"), TileOf("4S")};
    bool wiggled = false;
    Run(0.3f, [&](float) {
        for (Tile* t : stockCards) {
            EXPECT_FLOAT_EQ(t->transform().localEulerAngles.z, wiggle().transform().localEulerAngles.z);
            // Equal angles alone would also pass if nothing turned at all, so at least one frame
            // must show a card tilted by more than one degree.
            wiggled |= std::fabs(t->transform().localEulerAngles.z) > 1.0f;
        }
    });
    EXPECT_TRUE(wiggled);
    Run(3.0f);
    EXPECT_TRUE(wiggle().gameObject().activeSelf()) << "it keeps wiggling until stopped";

    // The press alone ends the wiggle, without a release. The angles must be back at exactly zero
    // by the end of that one frame, or the stock would stay crooked.
    Press({0.0f, -800.0f});
    EXPECT_FALSE(wiggle().gameObject().activeSelf());
    for (Tile* t : stockCards) EXPECT_EQ(t->transform().localEulerAngles, Vector3{});
    EXPECT_EQ(board->Holder->ReverseHolder->Image->transform().localEulerAngles, Vector3{});
}

// The parameter is the hand: true keeps the template's layout, false mirrors it.
class ShuffleFlights : public HintShuffleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShuffleFlights, WasteCardsGatherAtTheTemplateStockThenEveryCardFliesAndTheUndoFliesBack) {
    const bool rightHand = GetParam();
    // The hand has to be set before Laid, which clones and initializes the board.
    if (!rightHand) screen->rightHand = false;
    Laid("t0: #KS #QH 2C\nt1: #5D #6D\ns: AH 2H 3H 4H | 7H 8H 9H\n");
    // With the top of each range returned, all gathering flights run at ShuffleSpeed.y and card i
    // starts at 0.15 * i, so the times below can be computed exactly.
    anim().RandomRange = [](float, float max) { return max; }; // fastest flights, latest starts
    const char* waste[] = {"AH", "2H", "3H", "4H"};
    Vector3 gather = screen->prefab->Holder->ReverseHolder->transform().position();
    // The prefab keeps the right-hand layout whatever the setting, so the left-hand case has to
    // flip the sign of x.
    if (!rightHand) gather.x = -gather.x;
    EXPECT_NEAR(gather.x, StockPosition().x, 0.5f) << "the live stock sits on the hand's side";

    std::vector<Tile*> tiles;
    std::vector<Vector3> before;
    for (const char* c : waste) {
        tiles.push_back(TileOf(c));
        before.push_back(tiles.back()->transform().position());
    }
    ASSERT_TRUE(board->Shuffle());
    const float speed = anim().ShuffleSpeed.y;
    std::vector<float> left(4, -1.0f), arrived(4, -1.0f);
    float phase1 = 0.0f;
    // Phase 1 ends with whichever card arrives last. The fourth card leaves at 0.45 s, but an
    // earlier one with a longer way may still land after it.
    for (size_t i = 0; i < 4; ++i)
        phase1 = std::max(phase1, 0.15f * static_cast<float>(i) + engine::Vector2::Distance(before[i].xy(), gather.xy()) / speed);
    bool busyThroughout = true;
    Run(phase1, [&](float t) {
        busyThroughout &= board->isInBusy();
        for (size_t i = 0; i < 4; ++i) {
            const Vector3 p = tiles[i]->transform().position();
            // A card counts as gone once it is more than 0.01 away from its start, which shows one
            // frame after its flight began. That is why the arrival check below takes one kFine
            // off again.
            if (left[i] < 0 && engine::Vector2::Distance(p.xy(), before[i].xy()) > 0.01f) left[i] = t;
            if (arrived[i] < 0 && engine::Vector2::Distance(p.xy(), gather.xy()) < 0.01f) arrived[i] = t;
        }
    });
    EXPECT_TRUE(busyThroughout) << "no touch lands between the gathering flights";
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(left[i], 0.15f * static_cast<float>(i) + 2 * kFine, kTol) << waste[i];
        EXPECT_NEAR(arrived[i], left[i] - kFine + engine::Vector2::Distance(before[i].xy(), gather.xy()) / speed, kTol)
            << waste[i];
    }

    // Phase 2 carries every card to its new place, face down; then the board is at rest.
    Settle();
    for (const auto& tile : board->CardController->Cards)
        EXPECT_NEAR(engine::Vector2::Distance(tile->transform().position().xy(), tile->GetStaticPosition().xy()), 0.0f, 0.5f);
    for (Tile* t : tiles) EXPECT_EQ(t->visibleState, Tile::VisibleState::Hide);
    EXPECT_FALSE(screen->hasAnim) << "the reshuffle itself leaves the buttons alone";

    // The undo: every card flies back at one speed; the buttons return when the longest flight ends.
    ASSERT_TRUE(board->Undo());
    // The undo uses no random speed but 1.4 times the middle of the range. A range of 1000 to 3000
    // would give 2800.
    const float undoSpeed = 1.4f * (anim().ShuffleSpeed.x + anim().ShuffleSpeed.y) * 0.5f;
    float longest = 0.0f;
    // Right after Undo the tiles still lie where the reshuffle left them while GetStaticPosition
    // already gives the restored places, so the distance between the two is the whole flight. It
    // has to be measured before any frame runs.
    for (const auto& tile : board->CardController->Cards)
        longest = std::max(longest, engine::Vector2::Distance(tile->transform().position().xy(), tile->GetStaticPosition().xy()) / undoSpeed);
    float unlocked = -1.0f;
    Run(longest + 0.2f, [&](float t) {
        if (unlocked < 0 && !screen->hasAnim) unlocked = t;
    });
    EXPECT_NEAR(unlocked, longest + kFine, kTol);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(engine::Vector2::Distance(tiles[i]->transform().position().xy(), before[i].xy()), 0.0f, 0.5f) << waste[i];
        EXPECT_EQ(tiles[i]->visibleState, Tile::VisibleState::Show) << waste[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Hands, ShuffleFlights, ::testing::Bool());

} // namespace
} // namespace anim_test
