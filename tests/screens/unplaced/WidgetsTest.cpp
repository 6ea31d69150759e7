/*
 * Checks a row of combo tiles with its star flag, a tap prompt that starts to bob after a delay,
 * and a model of play counts over a span of days or months. The fixtures for the row and the
 * prompt wire components by hand on a canvas and step a frame before the test begins. The model
 * needs no screen: it takes today's date from a callback, so each case fixes its own day and the
 * results do not depend on the clock.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Animator.h"
#include "screens/unplaced/PlayedTimesModel.h"
#include "screens/unplaced/GameplayTaptoplayController.h"
#include "screens/unplaced/SolitaireGameplayComboController.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace std::chrono;

class ComboRowTest : public UiFixture {
protected:
    void SetUp() override {
        canvas = MakeCanvas();
        combo = canvas->AddComponent<SolitaireGameplayComboController>();
        row = canvas->AddComponent<SolitaireGameplayComboIndexController>();
        combo->indexController = row;
        combo->animator = canvas->AddComponent<engine::ui::Animator>();
        for (int i = 0; i < 5; ++i) {
            auto* tile = MakeImage("Tile", canvas, {100.0f * i, 0}, {80, 80});
            auto* t = tile->gameObject().AddComponent<SolitaireGameplayComboIndexTileController>();
            t->image = tile;
            t->icon = &MakeImage("Icon", &tile->gameObject(), {0, 0}, {40, 40})->gameObject();
            row->tiles.emplace_back(t);
        }
        Step();
    }
    // Writes the row as one character a tile: 'x' for an icon that is on with the tile in its
    // active colour, '?' for an icon that is on in another colour, '.' for an icon that is off.
    std::string Lit() {
        std::string s;
        for (auto& t : row->tiles) s += t->icon->activeSelf() ? (t->image->color == t->ActiveColor ? 'x' : '?') : '.';
        return s;
    }
    engine::GameObject* canvas = nullptr;
    SolitaireGameplayComboController* combo = nullptr;
    SolitaireGameplayComboIndexController* row = nullptr;
};

TEST_F(ComboRowTest, LightsTheFirstIndexTilesAndLeavesThemAloneForTheSameIndex) {
    combo->SetIndex(3, 0, 0, 0, 0, 0);
    EXPECT_EQ(Lit(), "xxx..");
    EXPECT_EQ(row->index, 3);
    combo->SetIndex(1, 0, 0, 0, 0, 0);
    EXPECT_EQ(Lit(), "x....");

    row->tiles[3]->icon->SetActive(true);  // a tile changed behind the row's back
    combo->SetIndex(1, 0, 0, 0, 0, 0);
    // The index did not change, so the row is not painted again and tile 3 stays as it was set by
    // hand. A repaint would have given "x....".
    EXPECT_EQ(Lit(), "x..?.");
}

TEST_F(ComboRowTest, StarFlagRisesOutsideOneToFive) {
    for (int index : {1, 3, 5}) {
        combo->SetIndex(index, 0, 0, 0, 0, 0);
        EXPECT_FALSE(combo->animator->GetBool("Star")) << index;
    }
    for (int index : {0, 6, -1}) {
        // Cleared before each call, so that a raised flag comes from this index and not from the
        // one before.
        combo->animator->SetBool("Star", false);
        combo->SetIndex(index, 0, 0, 0, 0, 0);
        EXPECT_TRUE(combo->animator->GetBool("Star")) << index;
    }
}

class TapToPlayTest : public UiFixture {
protected:
    void SetUp() override {
        canvas = MakeCanvas();
        bar = engine::GameObject::Create("Bar");
        bar->tag = "ButtonsBar";
        prompt = canvas->AddComponent<GameplayTaptoplayController>();
        auto controller = std::make_shared<engine::ui::AnimatorController>();
        controller->states = {{"Default", nullptr, 1.0f}, {"Animate", nullptr, 1.0f}};
        prompt->button = MakeImage("Button", canvas, {0, 0}, {200, 100})->gameObject().AddComponent<engine::ui::Animator>();
        prompt->button->controller = controller;
        Step();
    }
    engine::GameObject* canvas = nullptr;
    engine::GameObject* bar = nullptr;
    GameplayTaptoplayController* prompt = nullptr;
};

TEST_F(TapToPlayTest, FindsItsBarAndBobsThreeSecondsAfterBeingSwitchedOn) {
    // The fixture never hands the bar over; it only makes it before the prompt, which has to find
    // it by itself.
    EXPECT_EQ(prompt->ButtonsBar.Get(), bar);
    prompt->AnimateButtonUp(true);
    // Moves the button off "Default" first; otherwise the next check would pass without any
    // restart.
    prompt->button->Play("Animate");
    prompt->AnimateButtonUp(true);  // starts over from "Default"
    EXPECT_EQ(prompt->button->currentState(), "Default");
    // 170 frames are about 2.83 s and the 15 below bring it to 3.08 s, so the change has to fall
    // around the three-second mark.
    Step(170);
    EXPECT_EQ(prompt->button->currentState(), "Default");
    Step(15);
    EXPECT_EQ(prompt->button->currentState(), "Animate");

    prompt->AnimateButtonUp(true);
    // Switching off must also drop the bob that is still waiting: 200 frames, about 3.3 s, go by
    // and the state does not change.
    prompt->AnimateButtonUp(false);
    EXPECT_FALSE(prompt->button->enabled());
    Step(200);
    EXPECT_EQ(prompt->button->currentState(), "Default");
}

struct SpanCase {
    int count;
    year_month_day today;
    std::string start;
};

class PlayedTimesSpan : public ::testing::TestWithParam<SpanCase> {};

TEST_P(PlayedTimesSpan, StartsOnTheFirstDayOfTheSpanAndReadsItBack) {
    const SpanCase& c = GetParam();
    // The callback keeps a reference to the case, which lives as long as the test does.
    PlayedTimesModel model(c.count, 4, [&c] { return c.today; });
    EXPECT_EQ(model.startDateOfCurrentValues, c.start);
    EXPECT_EQ(model.currentValues, std::vector<int>(static_cast<size_t>(c.count), 0));
    EXPECT_EQ(model.previousValue, 4);
    auto back = model.GetStartDateOfCurrentValues();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(PlayedTimesModel::DateTimeText(*back), c.start);
}

// The count chooses the span: 12 starts on the first of January, 7 on the Monday of the week, 30
// and 31 on the first of the month. It need not match the month's length, as 30 in a February of
// 28 days shows.
INSTANTIATE_TEST_SUITE_P(
    Periods, PlayedTimesSpan,
    ::testing::Values(SpanCase{12, 2026y / December / 26, "01/01/2026 00:00:00"},
                      SpanCase{7, 2026y / December / 26, "12/21/2026 00:00:00"},   // a Saturday
                      SpanCase{7, 2026y / December / 27, "12/21/2026 00:00:00"},   // Sunday: last week's Monday
                      SpanCase{7, 2027y / January / 1, "12/28/2026 00:00:00"},     // across the year
                      SpanCase{30, 2026y / February / 17, "02/01/2026 00:00:00"},
                      SpanCase{31, 2024y / February / 29, "02/01/2024 00:00:00"}));

TEST(PlayedTimesModelTest, SumsItsPeriodsAndRefusesAStartThatIsNoDate) {
    PlayedTimesModel model(7, 0, [] { return 2026y / June / 3; });
    model.currentValues = {1, 2, 3, 0, 0, 0, 4};
    EXPECT_EQ(model.GetSumValues(), 10);
    // Each of these gives an empty optional, so a caller has to test the result before using it.
    for (const char* bad : {"", "13/01/2026 00:00:00", "02/30/2026", "junk", "02-01-2026"}) {
        model.startDateOfCurrentValues = bad;
        EXPECT_FALSE(model.GetStartDateOfCurrentValues().has_value()) << bad;
    }
}

}  // namespace
