// The hint button once every card lies face up: a star captioned for what it does, which wobbles
// when the player declines the offer to finish and then comes back to rest, upright at its own
// size, whatever clicks came before.

#include <cmath>

#include "screens/gameplay/SolitaireGameplayAutoButtonController.h"
#include "tests/screens/gameplay/PlayedGameFixture.h"

namespace boot_test {
namespace {

class StarWobble : public PlayedGame {
protected:
    engine::Transform& Star() { return Driver()->HintButtonObject->transform(); }
    std::string Caption() {
        auto* caption = Star().Find("Caption");
        return caption ? caption->gameObject().GetComponent<engine::ui::Text>()->text : "";
    }
};

}  // namespace

TEST_F(StarWobble, TheStarRestsUprightAfterEachWobbleAndSaysFinish) {
    const size_t faceUp = MovesUntilAutoCompletable();
    ASSERT_GT(faceUp, 1u);
    // One move before every card lies face up: the player asks for a hint, then turns the last card.
    StoreWonGameUpTo(faceUp - 1);
    Boot();
    CloseCalendar();
    ASSERT_TRUE(Board()) << "the saved game is resumed";
    ASSERT_EQ(Caption(), "Hint");
    ASSERT_TRUE(Press("Hint"));
    Step(3.0f);
    ASSERT_NO_FATAL_FAILURE(PlayNext());
    PopupAutoComplete* offer = PopupAutoComplete::_instance.Get();
    ASSERT_TRUE(offer);
    ASSERT_TRUE(StepUntil([&] { return Showing(offer->popup.Get()); }, 3.0f));
    Step(0.5f);
    EXPECT_EQ(Caption(), "Finish");

    auto* wobble = Star().gameObject().GetComponent<SolitaireGameplayAutoButtonController>();
    ASSERT_TRUE(wobble && wobble->anim);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 0) ASSERT_TRUE(Press("Not Now"));
        else wobble->Lurch();  // the next wobble, as the offer's "Not Now" starts it
        app->Step(0.1f);
        EXPECT_GT(std::abs(Star().localEulerAngles.z), 1.0f) << "it wobbles";
        Step(1.0f);
        EXPECT_EQ(wobble->anim->currentState(), "Normal");
        EXPECT_NEAR(Star().localEulerAngles.z, 0.0f, 0.01f);
        EXPECT_NEAR(Star().localScale.x, 1.0f, 0.001f);
        EXPECT_NEAR(Star().localScale.y, 1.0f, 0.001f);
    }
    Save("star_at_rest.png");
    EXPECT_EQ(Caption(), "Finish");

    // Its click finishes the game, and a new game's button says Hint again.
    ASSERT_TRUE(Press("Finish"));
    ASSERT_TRUE(StepUntil([&] { return Board()->Data->isCompleted(); }, 30.0f));
    Step(1.0f);
    EXPECT_EQ(Caption(), "Hint");
}

}  // namespace boot_test
