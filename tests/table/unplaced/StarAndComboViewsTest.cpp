/*
 * Steps a game board through frames and checks three views: the star that rides on a marked card,
 * the star that flies to a target, and the combo label. The fixtures extend BoardFixture and put
 * in place the template or resource a view is cloned from, which has to happen before the view is
 * made. Views vanish during a step rather than at the call that ends them, so the tests hold an
 * engine::Ref, step, and then expect the reference to be empty.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "table/model/SolitaireAttachScore.h"
#include "table/unplaced/SolitaireCardComboViewController.h"
#include "table/unplaced/SolitaireCardStarAnimation.h"
#include "table/unplaced/SolitaireCardStarController.h"
#include "table/unplaced/StarMarkTemplate.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "tests/table/board/BoardFixture.h"
#include "tests/table/model/TablePosition.h"

namespace board_test {
namespace {

using Tile = SolitaireGameplayCardTileController;

class TimerStarTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // The game's template carries no star mark: the boards here are cloned from one that does.
        templ->CardController->StarMark = BuildStarMark(&templ->CardController->transform(), BoardSprites{});
    }
    Tile* TileOf(std::string_view code) {
        return board->CardController->TileOf(table_test::FindCard(*board->Data, code));
    }
    // Searches the tile's own object and those below it; the result is null when the card carries
    // no star.
    SolitaireCardStarController* StarOn(Tile* tile) {
        return tile->gameObject().GetComponentInChildren<SolitaireCardStarController>();
    }
};

TEST_F(TimerStarTest, AttachStarRidesOnTheMarkedCardAndEmptiesWithItsTime) {
    // The ace is the lowest candidate and can go home, so it takes the mark.
    MakeBoard("t0: AH\nt1: 8H\nt2: 9C\n");
    // The move takes the 8H onto the 9C, yet the star is expected on the ace, so the moved card is
    // not simply the one that gets marked.
    board->AttachStar(Move("t1", 0, "t2"));
    Tile* ace = TileOf("AH");
    ASSERT_NE(ace->info->Score, nullptr);
    SolitaireCardStarController* star = StarOn(ace);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->Card.Get(), ace);
    EXPECT_EQ(StarOn(TileOf("8H")), nullptr);

    SolitaireAttachScore& mark = *ace->info->Score;
    // Time counts up towards Duration and the fill shows the part left: 1 - 1/2 = 0.5.
    mark.Time = mark.Duration / 2;
    Step(kFrame);
    EXPECT_NEAR(star->image->fillAmount, 0.5f, 0.01f);
    // One step above the card image in the same layer draws the star directly over its own card.
    EXPECT_EQ(star->canvas->sortingOrder, star->CardImage->sortingOrder + 1);
    EXPECT_EQ(star->canvas->sortingLayerName, star->CardImage->sortingLayerName);
    EXPECT_FLOAT_EQ(star->transform().position().x, ace->transform().position().x);

    // The mark runs out on the next clock step; the star goes on the frame after.
    engine::Ref<SolitaireCardStarController> ref(star);
    board->Playing = true;  // the clock runs from the first move
    board->ClearAllStar();
    Step(2 * kFrame);
    EXPECT_EQ(ace->info->Score, nullptr);
    EXPECT_FALSE(ref);
}

TEST_F(TimerStarTest, ANewGameOnTheBoardTakesTheOldGamesStarsWithIt) {
    MakeBoard("t0: AH\nt1: 8H\nt2: 9C\n");
    board->AttachStar(Move("t1", 0, "t2"));
    engine::Ref<SolitaireCardStarController> star(StarOn(TileOf("AH")));
    ASSERT_TRUE(star);
    board->Init(SolitairePlayingData::FromSaveData(NewDeal()));  // frees the old cards at once
    // The star is still there when its card is freed, so this frame has to remove it without
    // relying on the old card.
    Step(kFrame);
    EXPECT_FALSE(star);
}

TEST_F(TimerStarTest, FillStaysWithinZeroAndOneForAnOverdueOrZeroLengthMark) {
    MakeBoard("t0: AH\nt1: 8H\n");
    SolitaireCardInfo* card = table_test::FindCard(*board->Data, "AH");
    // Gives the card its Score directly, without a move, so the star can be made by hand and the
    // score's fields set freely below.
    board->Data->AddGold(*card);
    SolitaireCardStarController* star =
        SolitaireCardStarController::Instantiate(*board->CardController->StarMark, *TileOf("AH"));
    ASSERT_NE(star, nullptr);
    board->Playing = false;  // the clock stands, so the mark outlives its time
    for (float duration : {0.0f, -1.0f}) {
        // Dividing by a duration of zero or less gives no usable fraction, so such a mark has to
        // show as empty.
        card->Score->Duration = duration;
        Step(kFrame);
        EXPECT_FLOAT_EQ(star->image->fillAmount, 0.0f) << duration;
    }
    card->Score->Duration = 10.0f;
    // A time before the start would leave 1 - (-5 / 10) = 1.5 of the mark, which has to be held at
    // 1.
    card->Score->Time = -5.0f;
    Step(kFrame);
    EXPECT_FLOAT_EQ(star->image->fillAmount, 1.0f);
}

// A stage with a star resource whose flight is linear, from twice the size to nothing.
class StarFlightTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        engine::Resources<StarAnimationPrefab>::Register(SolitaireCardStarAnimation::kResource, [] {
            auto prefab = std::make_shared<StarAnimationPrefab>();
            prefab->build = [](engine::Transform* parent) {
                auto* go = engine::GameObject::Create("flying star", parent);
                auto* star = go->AddComponent<SolitaireCardStarAnimation>();
                // With scales from 2 to 0, a linear flight passes through exactly 1 at half way,
                // which the flight test relies on.
                star->StartScale = 2.0f;
                star->FinishScale = 0.0f;
                return go;
            };
            return std::shared_ptr<const StarAnimationPrefab>(std::move(prefab));
        });
        parent = engine::GameObject::Create("parent");
        target = engine::GameObject::Create("target");
        target->transform().SetPosition({100.0f, 50.0f, 0.0f});
    }
    engine::GameObject* parent = nullptr;
    engine::GameObject* target = nullptr;
};

TEST_F(StarFlightTest, FliesToWhereTheTargetIsNowScalingOnTheWayAndGoesOnLanding) {
    SolitaireCardStarAnimation* star = SolitaireCardStarAnimation::AnimateStar({0, 0, 0}, &target->transform(),
                                                                               &parent->transform());
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->transform().parent(), &parent->transform());
    EXPECT_FLOAT_EQ(star->transform().localScale.x, 2.0f);
    engine::Ref<SolitaireCardStarAnimation> ref(star);

    // The flight lasts one second, so half a second brings the star half way to (100, 50), at
    // about (50, 25) and scale 1. The tolerances leave room for about a frame.
    Step(0.5f);
    EXPECT_NEAR(star->transform().position().x, 50.0f, 2.0f);
    EXPECT_NEAR(star->transform().position().y, 25.0f, 1.0f);
    EXPECT_NEAR(star->transform().localScale.x, 1.0f, 0.04f);
    // The scale changes in x and y alone; z stays at 1.
    EXPECT_FLOAT_EQ(star->transform().localScale.z, 1.0f);

    target->transform().SetPosition({-200.0f, 0.0f, 0.0f});  // it chases the target
    // At three quarters of the way to the old target x would be 75, so a negative x proves that
    // the target's position is read anew during the flight.
    Step(0.25f);
    EXPECT_LT(star->transform().position().x, 0.0f);
    // 0.5 + 0.25 + 0.3 = 1.05 seconds, just past landing, when the star destroys itself.
    Step(0.3f);
    EXPECT_FALSE(ref);
}

TEST_F(StarFlightTest, WithoutTheResourceNothingFlies) {
    // Replaces the factory registered in SetUp with one that yields null, which AnimateStar has to
    // answer with null instead of building a star.
    engine::Resources<StarAnimationPrefab>::Register(SolitaireCardStarAnimation::kResource, [] {
        return std::shared_ptr<const StarAnimationPrefab>();
    });
    EXPECT_EQ(SolitaireCardStarAnimation::AnimateStar({0, 0, 0}, &target->transform(), &parent->transform()), nullptr);
}

class ComboLabelTest : public BoardFixture {
protected:
    SolitaireCardComboViewController* MakeTemplate() {
        auto* go = engine::GameObject::Create("combo", &board->transform());
        // The depth of 7 is there to be recognised: Show takes just x and y, so the clone's z has
        // to come from the template.
        go->transform().localPosition = {0, 0, 7.0f};
        auto* label = go->AddComponent<SolitaireCardComboViewController>();
        label->text = go->AddComponent<engine::ui::Text>();
        // The template stays hidden, so Show has to activate the clone itself.
        go->SetActive(false);
        return label;
    }
};

TEST_F(ComboLabelTest, ShowClonesOntoTheScreenCanvasWithTheNumberAndDestroyRemovesIt) {
    MakeBoard("t0: AH\n");
    engine::GameObject* canvas = engine::GameObject::Create("CanvasUI");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    // Show finds its parent through the screen, so the canvas has to be set before the call.
    screen->canvas = canvas;
    SolitaireCardComboViewController* templ = MakeTemplate();

    SolitaireCardComboViewController* label = templ->Show(120.0f, -40.0f, 3);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->transform().parent(), &canvas->transform());
    EXPECT_TRUE(label->gameObject().activeInHierarchy());
    EXPECT_EQ(label->text->text, "COMBO\n3");
    EXPECT_FLOAT_EQ(label->transform().position().x, 120.0f);
    EXPECT_FLOAT_EQ(label->transform().position().y, -40.0f);
    EXPECT_FLOAT_EQ(label->transform().position().z, templ->transform().position().z);
    EXPECT_EQ(templ->text->text, "");  // the template keeps its own text

    engine::Ref<SolitaireCardComboViewController> ref(label);
    label->Destroy();
    // The label is looked for only after a frame, since Destroy need not free the object at once.
    Step(kFrame);
    EXPECT_FALSE(ref);
}

TEST_F(ComboLabelTest, WithoutAScreenCanvasNothingShows) {
    MakeBoard("t0: AH\n");
    // The screen has been given no canvas here, so Show returns null rather than a label without a
    // parent.
    EXPECT_EQ(MakeTemplate()->Show(0, 0, 1), nullptr);
}

}  // namespace
}  // namespace board_test
