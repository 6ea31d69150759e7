/*
 * Runs the result panel on hand-made texts and animators and checks how it counts gold and
 * experience, reveals its rows and buttons, places its stars and pops in and out. SetUp fills in
 * the panel's references, Animate starts the reveal with fixed amounts, and At then steps frames
 * up to a given moment. Other tests call AnimateGoldTo, UpdateStarUI or ShowEffect directly. Time
 * passes only through steps, so each check depends on the frames run before it.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/unplaced/GameplayFinishController.h"
#include "screens/unplaced/GameplayTopController.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Panel = GameplayFinishController;

class ResultPanelTest : public UiFixture {
protected:
    void SetUp() override {
        canvas = MakeCanvas();
        panel = canvas->AddComponent<Panel>();
        panel->GoldText = MakeText("Gold");
        panel->ExpText = MakeText("Exp");
        panel->GoldAnimator = panel->GoldText->gameObject().AddComponent<engine::ui::Animator>();
        panel->ExpAnimator = panel->ExpText->gameObject().AddComponent<engine::ui::Animator>();
        for (int row = 0; row < Panel::RowCount; ++row) {
            panel->RowAnimators[static_cast<size_t>(row)] = MakeAnimator("Row");
            panel->BonusTexts[static_cast<size_t>(row)] = MakeText("Bonus");
        }
        panel->X2ButtonAnimator = MakeAnimator("X2");
        panel->OKButtonAnimator = MakeAnimator("OK");
        for (auto* star : {&panel->Star_1, &panel->Star_2, &panel->Star_3})
            *star = MakeImage("Star", canvas, {0, 300}, {100, 100})->rectTransform();
        Step();
    }
    engine::ui::Text* MakeText(const std::string& name) {
        auto* go = engine::GameObject::Create(name, &canvas->transform());
        go->AddComponent<engine::ui::RectTransform>();
        return go->AddComponent<engine::ui::Text>();
    }
    engine::ui::Animator* MakeAnimator(const std::string& name) {
        return MakeImage(name, canvas, {0, 0}, {10, 10})->gameObject().AddComponent<engine::ui::Animator>();
    }
    bool RowShown(Panel::Row row) { return panel->RowAnimators[static_cast<size_t>(row)]->gameObject().activeSelf(); }
    int RowsShown() {
        int n = 0;
        for (int row = 0; row < Panel::RowCount; ++row) n += RowShown(static_cast<Panel::Row>(row));
        return n;
    }
    bool ButtonsShown() {
        return panel->OKButtonAnimator->gameObject().activeSelf() && panel->X2ButtonAnimator->gameObject().activeSelf();
    }
    // Runs the clock on to `seconds` after Animate.
    void At(float seconds) {
        // Moves only forward, counting from the last Animate. The small tolerance keeps rounding
        // in the summed frame times from adding an extra frame.
        while (clock_ < seconds - 1e-4f) {
            Step();
            clock_ += 1.0f / 60.0f;
        }
    }
    // Score 100, experience 50; gold bonuses 10, 20, 30, 40, 50 and experience bonuses 5 and 7.
    void Animate() {
        Panel::Info info;
        info.Score = 100;
        info.Won = true;
        // The totals to expect are 100 + 10 + 20 + 30 + 40 + 50 = 250 gold and 50 + 7 + 5 = 62
        // experience.
        panel->Animate(info, 50, /*time*/ 10, /*streak*/ 20, /*three-card*/ 30, /*deck*/ 40, /*deck exp*/ 7,
                       /*combo exp*/ 5, /*collection*/ 50);
        clock_ = 0.0f;
    }

    engine::GameObject* canvas = nullptr;
    Panel* panel = nullptr;
    float clock_ = 0.0f;
};

TEST_F(ResultPanelTest, CountsGoldAndExperienceUpRowByRowThenShowsTheButtons) {
    Animate();
    // This frame bypasses At, so `clock_` runs one frame behind the panel from here on.
    Step();
    EXPECT_EQ(RowsShown(), 0);
    EXPECT_FALSE(ButtonsShown());
    EXPECT_EQ(panel->BonusTexts[Panel::StreakRow]->text, "+20");

    // Rows come in their enum order, 0.5 s or 1 s apart from 1.5 s on; each number is checked
    // where no count is running (-1: one is).
    struct Checkpoint {
        float at;
        int rows, gold, exp;
    };
    // The first two rows bring gold from 100 to 130 and the third to 160. The next two raise
    // experience from 50 to 62, and the last two add the remaining 90 gold.
    const Checkpoint checkpoints[] = {{0.45f, 0, 0, 0},    {1.2f, 0, 100, 50},  {1.7f, 1, -1, 50},
                                      {2.8f, 2, 130, 50},  {3.4f, 3, -1, 50},   {3.75f, 4, 160, -1},
                                      {4.4f, 5, 160, -1},  {4.7f, 6, -1, 62},   {5.2f, 7, -1, 62},
                                      {5.7f, 7, 250, 62}};
    for (const Checkpoint& c : checkpoints) {
        At(c.at);
        for (int row = 0; row < Panel::RowCount; ++row)
            EXPECT_EQ(RowShown(static_cast<Panel::Row>(row)), row < c.rows) << c.at << " row " << row;
        if (c.gold >= 0) {
            EXPECT_EQ(panel->CurrentGold, c.gold) << c.at;
        }
        if (c.exp >= 0) {
            EXPECT_EQ(panel->CurrentExp, c.exp) << c.at;
        }
    }
    EXPECT_FALSE(ButtonsShown());
    EXPECT_FALSE(panel->IsAnimationDone);
    At(5.8f);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_TRUE(panel->IsAnimationDone);
    EXPECT_EQ(panel->GoldText->text, "250");
    EXPECT_EQ(panel->ExpText->text, "62");

    // Finished: the fast view does nothing any more.
    panel->FastViewButtonClicked();
    // Using the fast view clears this flag, so its still being true shows that the click was
    // ignored.
    EXPECT_TRUE(panel->FastView);
}

TEST_F(ResultPanelTest, FastViewShowsEverythingAtOnceAndCountsToTheTotals) {
    Animate();
    At(2.1f);  // two rows in
    EXPECT_EQ(RowsShown(), 2);
    panel->FastViewButtonClicked();
    EXPECT_EQ(RowsShown(), Panel::RowCount);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_TRUE(panel->IsAnimationDone);
    EXPECT_FALSE(panel->FastView);
    // The final count is given 0.62 s from the click to reach both totals.
    At(2.1f + 0.62f);
    EXPECT_EQ(panel->CurrentGold, 250);
    EXPECT_EQ(panel->CurrentExp, 62);

    // The stopped reveal never starts another count; a second tap changes nothing.
    panel->GoldText->text = "untouched";
    // Both flags are put back to their values during a running reveal, which leaves OKClicked to
    // make the next click do nothing.
    panel->FastView = true;
    panel->IsAnimationDone = false;
    panel->OKClicked = true;
    panel->FastViewButtonClicked();
    EXPECT_TRUE(panel->FastView);
    // An uninterrupted reveal ends before 5.8 s, so by now any count still pending would have
    // overwritten the text.
    At(7.0f);
    EXPECT_EQ(panel->GoldText->text, "untouched");
    EXPECT_EQ(panel->CurrentGold, 250);
}

TEST_F(ResultPanelTest, TotalsPastTheEndOfTheRangeHoldThere) {
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    Panel::Info info;
    // The bonuses add 150 gold to a score 100 below the limit and 12 experience to an amount 3
    // below it, so both sums pass the limit and must stop there instead of wrapping.
    info.Score = kMax - 100;
    info.Won = true;
    panel->Animate(info, kMax - 3, 10, 20, 30, 40, 7, 5, 50);
    panel->FastViewButtonClicked();
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_EQ(panel->CurrentGold, kMax);
    EXPECT_EQ(panel->GoldText->text, std::to_string(kMax));
    EXPECT_EQ(panel->CurrentExp, kMax);
}

// Half of 3 is 1.5 and gives 2, half of 5 is 2.5 and also gives 2, half of 7 is 3.5 and gives 4;
// -1.5 gives -2.
TEST_F(ResultPanelTest, CountUpRoundsHalvesToEvenAndLurchesOnlyUpwards) {
    struct Case {
        int target;
        int halfway;  // at exactly half the time the tween is at target / 2
    } cases[] = {{3, 2}, {5, 2}, {7, 4}, {-3, -2}};
    for (const Case& c : cases) {
        panel->CurrentGold = 0;
        // A trigger left set by the previous case would hide a missing one, or look like a lurch
        // in the downward case.
        panel->GoldAnimator->ResetTrigger("Lurch");
        panel->AnimateGoldTo(c.target, 1.0f);
        app.Step(0.0f);  // the tween starts
        // One step of 0.5 s lands exactly on the midpoint, which sixtieths of a second added up
        // might miss.
        app.Step(0.5f);
        EXPECT_EQ(panel->CurrentGold, c.halfway) << c.target;
        EXPECT_EQ(panel->GoldAnimator->GetBool("Lurch"), c.target > 0) << c.target;
        app.Step(0.6f);
        EXPECT_EQ(panel->CurrentGold, c.target) << c.target;
    }
}

TEST_F(ResultPanelTest, ANewCountTakesOverFromWhereTheOldOneStands) {
    panel->AnimateGoldTo(100, 1.0f);
    app.Step(0.0f);
    app.Step(0.5f);
    EXPECT_EQ(panel->CurrentGold, 50);
    // Starts at 50 and counts down. If the first count still ran, it would go on pulling the value
    // toward 100.
    panel->AnimateGoldTo(10, 1.0f);
    for (int i = 0; i < 70; ++i) Step();
    EXPECT_EQ(panel->CurrentGold, 10);
}

struct StarCase {
    bool won;
    int stars;
    bool shown[3];
    // Expected x of the outer stars, compared only when that star is shown.
    float x1, x3;
};

class ResultStars : public ResultPanelTest, public ::testing::WithParamInterface<StarCase> {};

// Two stars use the outer pair, moved inward from 304.6 to 176.8 on either side; one star uses the
// middle. A lost game shows the middle one too, even with 3 stars kept.
TEST_P(ResultStars, ShowTheStarsKeptInAWonGame) {
    const StarCase& c = GetParam();
    GameplayTopController::numberOfStar = c.stars;
    Panel::Info info;
    info.Won = c.won;
    panel->UpdateStarUI(info);
    // The count is static and outlives the panel, so it is set back before the checks for the
    // tests that follow.
    GameplayTopController::numberOfStar = 3;
    EXPECT_EQ(panel->Star_1->gameObject().activeSelf(), c.shown[0]);
    EXPECT_EQ(panel->Star_2->gameObject().activeSelf(), c.shown[1]);
    EXPECT_EQ(panel->Star_3->gameObject().activeSelf(), c.shown[2]);
    if (c.shown[0]) {
        EXPECT_FLOAT_EQ(panel->Star_1->anchoredPosition().x, c.x1);
    }
    if (c.shown[2]) {
        EXPECT_FLOAT_EQ(panel->Star_3->anchoredPosition().x, c.x3);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ResultStars,
                         ::testing::Values(StarCase{true, 3, {true, true, true}, -304.6f, 304.6f},
                                           StarCase{true, 2, {true, false, true}, -176.8f, 176.8f},
                                           StarCase{true, 1, {false, true, false}, 0, 0},
                                           StarCase{false, 3, {false, true, false}, 0, 0}));

TEST_F(ResultPanelTest, ShowEffectPopsInAndOutThenRunsItsAction) {
    int done = 0;
    panel->ShowEffect(true, [&done] { ++done; });
    // The scale drops to 0 within the call itself, so the panel is not seen at full size before
    // the effect's first frame.
    EXPECT_FLOAT_EQ(panel->transform().localScale.x, 0.0f);
    Step(12);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(panel->transform().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::ui::CanvasGroup>()->alpha, 1.0f);
    panel->ShowEffect(false, [&done] { ++done; });
    Step(12);
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(panel->transform().localScale.x, 0.0f);
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::ui::CanvasGroup>()->alpha, 0.0f);
}

}  // namespace
