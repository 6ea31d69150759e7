// What a player meets at the end of a game: the back key on a result popup goes back (never on into
// a new game and its ad), the popups' dimmers follow the window as it is resized, also after a won
// stage and Next, and the stars a stage did not earn show as outlines.

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "screens/popups/PopupYouLose.h"
#include "screens/popups/PopupYouWinClassic.h"
#include "screens/popups/PopupYouWinStage.h"
#include "tests/screens/gameplay/PlayedGameFixture.h"

namespace boot_test {
namespace {

class ResultPopup : public PlayedGame {
protected:
    void TearDown() override {
        engine::Screen::SetSize(540, 960);
        PlayedGame::TearDown();
    }
    bool AdOpen() const {
        engine::ads::AdOverlay* ads = engine::ads::AdOverlay::Find();
        return ads && ads->fullScreenOpen();
    }
    // The view rectangle a UI object covers: x0, y0, x1, y1.
    static std::array<float, 4> ViewRect(const engine::GameObject& go) {
        engine::Vector3 c[4];
        go.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    // Rows of the frame where the left and right window edges differ in brightness: the felt is
    // even from side to side, so a difference is an overlay over one side only.
    int LopsidedRows() const {
        const engine::Image frame = Frame();
        int rows = 0;
        for (int y = frame.height / 5; y < frame.height * 3 / 4; y += frame.height / 20) {
            const uint8_t* left = frame.At(3, y);
            const uint8_t* right = frame.At(frame.width - 4, y);
            if (std::abs(int(left[1]) - int(right[1])) > 12) ++rows;
        }
        return rows;
    }
    PopupYouWinStage* StagePopup() const { return CoreGame::Locator<PopupYouWinStage>::Instance(); }
};

}  // namespace

TEST_F(ResultPopup, EscapeOnAResultPopupGoesBackAndStartsNoGame) {
    // A stage's result: back to level selection, the won game over and nothing dealt.
    ASSERT_NO_FATAL_FAILURE(OpenStageOneNearlyWon());
    ASSERT_NO_FATAL_FAILURE(WinOnScreen(StagePopup()->popup.Get()));
    SolitaireGameplayController* won = Board();
    Escape();
    Step(1.0f);
    EXPECT_FALSE(Showing(StagePopup()->popup.Get()));
    EXPECT_FALSE(AdOpen()) << "a new stage's interstitial";
    EXPECT_TRUE(LevelStageManager::Instance()->canvasmain->alpha > 0.5f) << "level selection";
    EXPECT_EQ(Board(), won);
    EXPECT_TRUE(Board()->Data->isCompleted()) << "no new deal";
    EXPECT_EQ(SolitairePref::Data.value().value_or(""), "");
    Save("result_stage_escape.png");
    // From there the key goes on as everywhere: level selection closes to home.
    Escape();
    EXPECT_TRUE(Home()->groupControlButton->activeSelf());
    EXPECT_FALSE(Board());
}

TEST_F(ResultPopup, EscapeOnTheClassicResultGoesHomeAndOnNoMovesLeftBackToTheGame) {
    prefs.SetInt("GameMode", 1);
    prefs.SetInt("LastGameMode", 1);
    StoreAlmostWon();
    Boot();
    CloseCalendar();
    ASSERT_TRUE(Board()) << "the saved classic game is resumed";
    Step(1.0f);

    // "No More Moves" closes over the game as it stands.
    PopupYouLose* lose = CoreGame::Locator<PopupYouLose>::Instance();
    ASSERT_TRUE(lose);
    if (PopupAutoComplete* offer = PopupAutoComplete::_instance.Get(); offer && Showing(offer->popup.Get())) {
        ASSERT_TRUE(Press("Not Now"));
    }
    lose->Active();
    Step(1.0f);
    ASSERT_TRUE(Showing(lose->popup.Get()));
    SolitaireGameplayController* board = Board();
    const size_t moves = board->Data->Moves.size();
    Escape();
    Step(0.5f);
    EXPECT_FALSE(Showing(lose->popup.Get()));
    EXPECT_FALSE(AdOpen());
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(Board()->Data->Moves.size(), moves) << "nothing undone";

    PopupYouWinClassic* result = CoreGame::Locator<PopupYouWinClassic>::Instance();
    ASSERT_TRUE(result);
    ASSERT_NO_FATAL_FAILURE(WinOnScreen(result->popup.Get()));
    Escape();
    Step(1.0f);
    EXPECT_FALSE(Showing(result->popup.Get()));
    EXPECT_FALSE(AdOpen()) << "a new game's interstitial";
    EXPECT_FALSE(Board()) << "the won game's board is gone and none is dealt";
    EXPECT_TRUE(Home()->groupControlButton->activeSelf());
}

TEST_F(ResultPopup, DimmersFollowTheWindowAlsoAfterAWonStageAndNext) {
    // No hint left: the hint button offers a video in the dialog, which the player declines.
    prefs.SetString("LOCAL_USER_STATS", R"({"hint":0,"undo":3})");
    ASSERT_NO_FATAL_FAILURE(OpenStageOneNearlyWon(-1, [this] {
        ASSERT_TRUE(Press("Hint"));
        Step(1.0f);
        ASSERT_TRUE(Press("Cancel")) << "the video offer";
        Step(1.0f);
    }));
    ASSERT_NO_FATAL_FAILURE(WinOnScreen(StagePopup()->popup.Get()));

    // The popup's dimmer covers the widened window.
    engine::Screen::SetSize(1600, 960);
    Step(0.5f);
    const engine::Viewport vp = engine::Viewport::Current();
    engine::GameObject* dimmer = &StagePopup()->popup->transform().Find("Dimmer")->gameObject();
    const auto r = ViewRect(*dimmer);
    EXPECT_LE(r[0], -vp.viewWidth / 2);
    EXPECT_GE(r[2], vp.viewWidth / 2);
    EXPECT_LE(r[1], -vp.viewHeight / 2);
    EXPECT_GE(r[3], vp.viewHeight / 2);
    Save("result_stage_wide.png");

    engine::Screen::SetSize(540, 960);
    Step(0.5f);
    ASSERT_TRUE(Press("NEXT"));
    Step(1.0f);
    ASSERT_TRUE(CloseTheAd());
    Step(1.0f);
    ads_test::CloseAds(*app, 0.1f);  // the video that follows
    Step(2.0f);
    ASSERT_TRUE(Board() && !Board()->Data->isCompleted()) << "the next stage";
    for (int width : {800, 1200, 1600, 1920}) {
        SCOPED_TRACE(width);
        engine::Screen::SetSize(width, 960);
        Step(0.5f);
        EXPECT_EQ(LopsidedRows(), 0) << "an overlay over one side of the window";
    }
    Save("next_stage_wide.png");
}

TEST_F(ResultPopup, UnearnedStarsShowAsOutlines) {
    // Past 90 s of play the stage earns two stars.
    ASSERT_NO_FATAL_FAILURE(OpenStageOneNearlyWon(120));
    ASSERT_NO_FATAL_FAILURE(WinOnScreen(StagePopup()->popup.Get()));
    Step(1.0f);
    Save("result_stage_two_stars.png");

    const std::vector<engine::Ref<engine::ui::Image>>& stars = StagePopup()->Stars;
    ASSERT_EQ(stars.size(), 3u);
    EXPECT_EQ(stars[1]->color.r, 1.0f);
    EXPECT_EQ(stars[2]->color.r, 0.0f) << "the third star is not earned";
    // The unearned star: its outline stands out from the panel, its inside does not.
    const engine::Image frame = Frame();
    const auto box = PixelBox(stars[2]->gameObject(), 0);
    auto brightness = [&](int x, int y) {
        const uint8_t* p = frame.At(x, y);
        return std::max({p[0], p[1], p[2]});
    };
    const int cx = (box[0] + box[2]) / 2, cy = (box[1] + box[3]) / 2;
    EXPECT_LT(brightness(cx, cy), 60) << "its inside is empty";
    int outline = 0;
    for (int y = box[1]; y < box[3]; ++y)
        for (int x = box[0]; x < box[2]; ++x) outline += brightness(x, y) > 120;
    EXPECT_GT(outline, (box[2] - box[0]) * 2) << "an outline a player can see";
}

}  // namespace boot_test
