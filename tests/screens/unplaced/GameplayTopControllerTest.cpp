/*
 * Builds a top bar by hand on a canvas, feeds it play times and checks the star count, the width
 * of the time bar and the look of a lost star. The star count is a static of the controller and
 * outlives a test, so the fixture sets it to 3 both before and after each one. The threshold and
 * width tests read their results straight after SetPlayTimeProgress, while the flash test has to
 * step frames for the animation to run.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "screens/unplaced/GameplayTopController.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using Top = GameplayTopController;

class TopBarTest : public UiFixture {
protected:
    void SetUp() override {
        Top::numberOfStar = 3;
        canvas = MakeCanvas();
        top = canvas->AddComponent<Top>();
        top->playTimeProgress = MakeImage("Bar", canvas, {0, 800}, {600, 40})->rectTransform();
        for (int i = 0; i < 2; ++i) {
            top->starsVertical[i] = MakeImage("Mark", canvas, {-200.0f + 400.0f * i, 800}, {50, 50});
            top->stars[i] = MakeImage("Star", canvas, {-100.0f + 200.0f * i, 700}, {80, 80});
            top->starImage[i] = engine::Sprite::FromImage(engine::Image(4, 4));
        }
        auto* flash = MakeImage("Flash", canvas, {0, 0}, {80, 80});
        // The prefab is switched off, so a copy that is seen must have been switched on by the
        // controller.
        flash->gameObject().SetActive(false);
        top->starPrefab = &flash->gameObject();
        top->SetDefaultStar();
        Step();
    }
    void TearDown() override { Top::numberOfStar = 3; }
    engine::GameObject* FlashUnder(int star) {
        // A flash is looked for as the mark's first child, so the fixture gives the marks no
        // children of their own.
        const auto& children = top->starsVertical[star]->gameObject().children();
        return children.empty() ? nullptr : children.front().get();
    }
    engine::GameObject* canvas = nullptr;
    Top* top = nullptr;
};

struct StarCase {
    std::vector<float> times;
    int stars;
};

class StarLoss : public TopBarTest, public ::testing::WithParamInterface<StarCase> {};

// One star at each threshold, each only once, and none skipped over.
TEST_P(StarLoss, StarsAreLostOnlyAtTheirOwnThreshold) {
    for (float t : GetParam().times) top->SetPlayTimeProgress(t, 300.0f);
    EXPECT_EQ(Top::numberOfStar, GetParam().stars);
}

// The later cases show that a threshold counts for one star only: 200 s alone costs nothing, yet
// after 90 s it costs the second star, while 280 s after 90 s comes too late to cost it.
INSTANTIATE_TEST_SUITE_P(Times, StarLoss,
                         ::testing::Values(StarCase{{89.9f}, 3}, StarCase{{90.0f}, 2}, StarCase{{100.0f, 100.0f}, 2},
                                           StarCase{{179.9f}, 2}, StarCase{{200.0f}, 3},
                                           StarCase{{90.0f, 180.0f}, 1}, StarCase{{90.0f, 200.0f, 260.0f}, 1},
                                           StarCase{{90.0f, 280.0f}, 2}));

TEST_F(TopBarTest, BarShrinksWithTheTimeLeftAndStandsStillPast270Seconds) {
    // 225 of 300 seconds are left, so the bar is 600 * 225 / 300 = 450 wide.
    top->SetPlayTimeProgress(75.0f, 300.0f);
    EXPECT_FLOAT_EQ(top->playTimeProgress->rect().width, 450.0f);
    top->SetPlayTimeProgress(270.0f, 300.0f);
    EXPECT_FLOAT_EQ(top->playTimeProgress->rect().width, 60.0f);
    // In proportion this would be 20 wide, but the bar keeps the 60 it had at 270 seconds.
    top->SetPlayTimeProgress(290.0f, 300.0f);
    EXPECT_FLOAT_EQ(top->playTimeProgress->rect().width, 60.0f);
    EXPECT_FLOAT_EQ(top->maxWidth, 600.0f);  // taken once, from the full bar
}

TEST_F(TopBarTest, BarNeverTurnsNegativeOrOverfull) {
    // Past the limit the width stops at 0, a limit of zero also gives 0, and a negative time,
    // which would come to 660, is held at the full 600.
    struct {
        float now, max, width;
    } cases[] = {{250.0f, 200.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {-30.0f, 300.0f, 600.0f}};
    for (const auto& c : cases) {
        top->SetPlayTimeProgress(c.now, c.max);
        EXPECT_FLOAT_EQ(top->playTimeProgress->rect().width, c.width) << c.now << " of " << c.max;
    }
}

TEST_F(TopBarTest, LostStarFlashesOnItsMarkThenShowsGreyedOut) {
    top->SetPlayTimeProgress(90.0f, 300.0f);
    EXPECT_FALSE(top->stars[0]->enabled());
    engine::GameObject* flash = FlashUnder(0);
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->activeInHierarchy());
    // The flash hangs under the mark at x -200 but has to stand at its star, at x -100.
    EXPECT_FLOAT_EQ(flash->transform().position().x, top->stars[0]->transform().position().x);
    engine::Ref<engine::GameObject> ref(flash);

    Step(9);  // 0.15 s: at its largest
    EXPECT_NEAR(flash->transform().localScale.x, 1.2f, 0.02f);
    // With the 9 frames before, this makes 19, or about 0.317 s.
    Step(10);  // past 0.3 s: dark, gone, and the star back in grey
    EXPECT_FALSE(ref);
    EXPECT_TRUE(top->stars[0]->enabled());
    EXPECT_EQ(top->stars[0]->color, top->disableColor);
    EXPECT_EQ(top->stars[0]->sprite, top->starImage[1]);
    EXPECT_TRUE(top->stars[1]->enabled());
    EXPECT_EQ(top->stars[1]->sprite, top->starImage[0]);

    top->SetDefaultStar();
    EXPECT_EQ(Top::numberOfStar, 3);
    EXPECT_EQ(top->stars[0]->sprite, top->starImage[0]);
    EXPECT_EQ(top->stars[0]->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(top->starsVertical[0]->color, top->ableColor);
}

}  // namespace
