// What a player sees of the hint ghost, the landing effect and the stock wiggle: the gameplay
// scene as the game builds it, read from the frame's draw list and rasterised to PNGs.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <memory>

#include "app/art/ArtCatalogue.h"
#include "app/scenes/BoardArt.h"
#include "app/scenes/GameplayScene.h"
#include "app/unplaced/StarAnimationData.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayHolderController.h"
#include "table/views/SolitaireGameplayResultHolderController.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderers.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Viewport.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/model/SolitaireAttachScore.h"
#include "table/unplaced/SolitaireCardStarAnimation.h"
#include "table/unplaced/StarMarkTemplate.h"
#include "tests/engine/store/TempDir.h"
#include "tests/screens/gameplay/GameplaySceneShot.h"
#include "tests/table/model/TablePosition.h"
#include "toolkit/base/Locator.h"

namespace {

using Tile = SolitaireGameplayCardTileController;

// Simulated seconds per frame. Step and the tests' own loops advance by this amount, so a 0.6 s
// loop looks at about 30 frames.
constexpr float kFrame = 0.02f;
// The Ace of spades on a column with an empty foundation above it: the hint's only move.
constexpr const char* kAceUp = "t0: #KS AS\nt1: #KH 9C\nt2: #KD 4D\n";

// The tests drive the real scene through its driver and input, then judge the result from the draw
// list of the frame just stepped.
class GhostDraw : public gameplay_test::GameplaySceneShot {
protected:
    // The small slack absorbs rounding in the running sum, which could otherwise add a frame:
    // Step(0.5f) runs 25 frames, not 26.
    void Step(float seconds) override {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) app->Step(kFrame);
    }
    // Starts a real classic game, lets the deal finish, then replaces the cards in the model and
    // has the views follow. The half second after UpdateView lets them settle before positions are
    // read. Returns null when the driver has no board, so callers assert on it first.
    SolitaireGameplayController* Laid(std::string_view position) {
        GameplaySceneController::SetMode(GameMode::CLASSIC);
        Driver()->StartMiniGameplay();
        Step(4.0f); // the deal runs out
        SolitaireGameplayController* board = Driver()->SolitaireGameplay.Get();
        if (!board) return nullptr;
        table_test::Arrange(*board->Data, position);
        board->UpdateView();
        Step(0.5f);
        return board;
    }
    Tile* TileOf(SolitaireGameplayController* board, std::string_view code) {
        return board->CardController->TileOf(table_test::FindCard(*board->Data, code));
    }
    // Goes through the camera and the injected mouse, so the tap takes the path of a real click.
    // Press and release fall in separate frames, each stepped so that the scene handles them in
    // turn.
    void Tap(engine::Vector3 world) {
        const engine::Vector2 at = engine::Camera::main()->WorldToScreenPoint(world).xy();
        app->input().InjectMouseMove(at);
        app->input().InjectMouseDown(0, at);
        app->Step(kFrame);
        app->input().InjectMouseUp(0, at);
        app->Step(kFrame);
    }
    // The list describes the latest frame, so the tests look items and indices up again after each
    // step instead of keeping them.
    const engine::DrawList& Drawn() const { return renderer->drawList(); }
    // Index in draw order of the item drawn for `object`, -1 when it is not drawn.
    int IndexOf(const engine::GameObject& object) const {
        const auto& items = Drawn().items;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].object.Get() == &object) return static_cast<int>(i);
        return -1;
    }
    // The tilt in degrees of an item's bottom edge.
    float Tilt(const engine::DrawItem& item) const {
        // The item's first two vertices serve as the ends of its bottom edge. If the second lies
        // 100 units right of the first and 5 higher, the tilt is about 2.9 degrees; an upright
        // item gives 0.
        const engine::DrawVertex& a = Drawn().vertices[item.firstVertex];
        const engine::DrawVertex& b = Drawn().vertices[item.firstVertex + 1];
        return std::atan2(b.y - a.y, b.x - a.x) * 180.0f / 3.14159265f;
    }
};

TEST_F(GhostDraw, AHintedCardShowsACopyOfItsFaceAboveTheCardsGlidingToTheFoundationThenGone) {
    SolitaireGameplayController* board = Laid(kAceUp);
    ASSERT_TRUE(board);
    Tile* ace = TileOf(board, "AS");
    const engine::Vector2 from = ace->transform().position().xy();
    const engine::Vector2 to = board->Holder->ResultHolders->Tiles[0]->transform().position().xy();
    // The glide needs a clear upward distance, or the height checks below would prove little.
    ASSERT_GT(to.y, from.y + 100.0f) << "the foundations sit above the columns";

    Driver()->HintButtonObject->Press();
    float lastY = from.y;
    int seen = 0;
    for (float t = kFrame; t < 1.4f; t += kFrame) {
        app->Step(kFrame);
        const engine::DrawItem* ghost = Drawn().Find("Ghost");
        // The ghost must be there from 0.05 s to 0.7 s and gone after 0.8 s. The frames between
        // and the first two go unchecked, so the test doesn't depend on the exact frame where the
        // glide starts or ends.
        if (t > 0.8f) {
            EXPECT_EQ(ghost, nullptr) << "gone after its glide, t=" << t;
            continue;
        }
        if (t < 0.05f || t > 0.7f) continue;
        ASSERT_NE(ghost, nullptr) << "t=" << t;
        ++seen;
        EXPECT_FLOAT_EQ(ghost->alpha, 1.0f);
        EXPECT_EQ(ghost->color, (engine::Color{1, 1, 1, 1}));
        EXPECT_EQ(ghost->sprite, ace->Image->sprite) << "the card's own face";
        EXPECT_EQ(ghost->layerName, ace->Image->sortingLayerName);
        EXPECT_GT(Drawn().IndexOf("Ghost"), IndexOf(ace->Image->gameObject())) << "drawn over the card";
        EXPECT_NEAR(ghost->position.x, from.x, 1.0f);
        EXPECT_GT(ghost->position.y, from.y);
        EXPECT_LT(ghost->position.y, to.y);
        // Equal heights pass, so a frame without movement is fine, but a step back down fails.
        EXPECT_GE(ghost->position.y, lastY) << "it only heads for the target";
        lastY = ghost->position.y;
        // Half a frame of tolerance picks the frame nearest 0.4 s, since the summed time may not
        // equal 0.4 exactly.
        if (std::fabs(t - 0.4f) < kFrame / 2) Save("hint_ghost.png");
    }
    // About 33 frames fall inside the checked window; this guards against the loop passing without
    // having looked at the ghost.
    EXPECT_GT(seen, 20);
    // With the card at height 0 and the foundation at 300, the last checked ghost must be above
    // 240.
    EXPECT_GT(lastY, from.y + 0.8f * (to.y - from.y)) << "close to the foundation at the end of the glide";
    EXPECT_EQ(IndexOf(ace->Image->gameObject()) >= 0, true) << "the real card stays where it was";
    EXPECT_EQ(ace->transform().position().xy(), from);
}

TEST_F(GhostDraw, ATapMoveOntoAFoundationShowsTheLandingEffectOverTheCard) {
    SolitaireGameplayController* board = Laid(kAceUp);
    ASSERT_TRUE(board);
    Tile* ace = TileOf(board, "AS");
    const engine::Vector2 foundation = board->Holder->ResultHolders->Tiles[0]->transform().position().xy();
    Tap(ace->transform().position());
    int near = 0;
    // Stops at the first frame that shows a particle, so the picture and the final position check
    // both belong to that frame.
    for (float t = 0; t < 0.6f && near == 0; t += kFrame) {
        app->Step(kFrame);
        const int card = IndexOf(ace->Image->gameObject());
        for (size_t i = 0; i < Drawn().items.size(); ++i) {
            const engine::DrawItem& item = Drawn().items[i];
            if (item.layerName != "Effects" || item.alpha <= 0.0f || !item.sprite) continue;
            // A later place in the draw list means drawn on top, so a particle counts when it is
            // within 120 units of the foundation and comes after the card's face.
            if ((item.position - foundation).Magnitude() < 120.0f && static_cast<int>(i) > card) ++near;
        }
        if (near) Save("landing_effect.png");
    }
    EXPECT_GT(near, 0) << "particles over the landed card";
    EXPECT_EQ(ace->transform().position().xy(), foundation);
}

TEST_F(GhostDraw, ADrawOnlyHintVisiblyWigglesTheStock) {
    // The 3C has nowhere to go, but the 2H in the stock could be laid on it, so drawing is the
    // useful hint.
    SolitaireGameplayController* board = Laid("t0: #KS 3C\ns: | 2H 4S\n");
    ASSERT_TRUE(board);
    Tile* top = TileOf(board, "4S");
    Driver()->HintButtonObject->Press();
    float most = 0.0f;
    for (float t = 0; t < 0.6f; t += kFrame) {
        app->Step(kFrame);
        const int i = IndexOf(top->HideImage->gameObject());
        ASSERT_GE(i, 0) << "the stock's top card is drawn face down";
        // The absolute value counts a swing to either side.
        const float tilt = std::fabs(Tilt(Drawn().items[static_cast<size_t>(i)]));
        if (tilt > most) {
            // Each wider tilt saves under the same name, leaving the picture of the widest one.
            most = tilt;
            Save("stock_wiggle.png");
        }
    }
    EXPECT_GT(most, 3.0f) << "a tilt a player can see";
}

// The gold mark's timer star, part spent, on its card, and a star flying from that card to
// another: saved as board_stars.png.
TEST_F(GhostDraw, ATimerStarDrawsJustAboveItsCardAndAStarFliesOverTheBoard) {
    SolitaireGameplayController* board = Laid("t0: #KS #QS AH\nt1: #2S 8H\nt2: 9C\nt3: #4D 5D\nt5: 7S\ns: 3C | 4C\n");
    ASSERT_TRUE(board);
    // Nothing in the game places the stars: this board gets their scene data here.
    art::ArtCatalogue art;
    board->CardController->StarMark = BuildStarMark(&board->CardController->transform(), scenes::MakeBoardSprites(art));
    RegisterStarAnimation();
    // The ace is the lowest card the move leaves on top, and it can go home: it takes the mark.
    board->AttachStar(table_test::Move(*board->Data, "t1", 0, "t2"));
    Tile* ace = TileOf(board, "AH");
    // A score on the ace shows that the mark went to this card, and the next line needs it to be
    // non-null.
    ASSERT_NE(ace->info->Score, nullptr);
    // Sets the timer partway so the star isn't drawn in an end state: a Duration of 20 would give
    // a Time of 7.
    ace->info->Score->Time = 0.35f * ace->info->Score->Duration;
    SolitaireCardStarAnimation* flying = SolitaireCardStarAnimation::AnimateStar(
        ace->transform().position(), &TileOf(board, "9C")->transform(), &board->transform());
    ASSERT_NE(flying, nullptr);
    Step(0.4f);

    const engine::DrawItem* star = nullptr;
    // The name alone could match another object, so the item must also belong to the ace's own
    // hierarchy.
    for (const engine::DrawItem& item : Drawn().items)
        if (item.objectName == "Left" && item.object && item.object->transform().IsChildOf(ace->transform()))
            star = &item;
    ASSERT_NE(star, nullptr);
    const int faceIndex = IndexOf(ace->Image->gameObject());
    ASSERT_GE(faceIndex, 0);
    const engine::DrawItem& face = Drawn().items[static_cast<size_t>(faceIndex)];
    EXPECT_EQ(star->layerName, face.layerName);
    // One order step above the face in the same layer: a face at order 12 needs its star at 13.
    EXPECT_EQ(star->order, face.order + 1);
    // After 0.4 s the flying star must still be in the frame; an index of -1 would mean it isn't
    // drawn.
    EXPECT_GE(IndexOf(flying->gameObject()), 0);
    Save("board_stars.png");
}

} // namespace
