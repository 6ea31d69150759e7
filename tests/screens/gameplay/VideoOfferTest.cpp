// With no hint or undo left, the player is offered a rewarded video through the generic dialog of
// the gameplay scene, clicked through as a player would. The video's frames are saved as
// ads_rewarded*.png in the temporary folder.

#include "tests/screens/gameplay/BootFixture.h"

#include "services/server/StatsBackend.h"
#include "services/server/UserInfo.h"
#include "services/ui/CorePopup.h"

namespace {

using boot_test::GameplayBoot;
using CoreGame::Loading::CorePopup;

class VideoOffer : public GameplayBoot {
protected:
    void SetUp() override {
        GameplayBoot::SetUp();
        Solitaire::Scripts::User_Profile::UserInfo none;  // no hint and no undo left
        prefs.SetString(Solitaire::Scripts::User_Profile::LocalStatsBackend::kRecordKey, none.ToJson());
        logId = engine::Log::Subscribe([this](engine::LogLevel, std::string_view l) { log.emplace_back(l); });
    }
    void TearDown() override {
        engine::Log::Unsubscribe(logId);
        GameplayBoot::TearDown();
    }
    CorePopup* Dialog() const { return CoreGame::Locator<CorePopup>::Instance(); }
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (auto& b : Dialog()->buttons) out.push_back(b->GetComponentInChildren<engine::ui::Text>(true)->text);
        return out;
    }
    // Clicks the dialog's button captioned `caption`.
    bool PressInDialog(const std::string& caption) {
        for (auto& b : Dialog()->buttons)
            if (b->GetComponentInChildren<engine::ui::Text>(true)->text == caption) {
                Click(b->gameObject());
                return true;
            }
        return false;
    }
    int LogCount(std::string_view part) const {
        int n = 0;
        for (const auto& l : log) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> log;
    int logId = 0;
};

}  // namespace

TEST_F(VideoOffer, HintAndUndoWithNoneLeftOfferAVideoThatGrantsOne) {
    ASSERT_NO_FATAL_FAILURE(StartClassic());

    // Hint: the dialog shows, made under the scene's safe area; Cancel closes it and plays nothing.
    ASSERT_TRUE(Press("Hint"));
    Step(0.5f);  // the dialog slides in
    ASSERT_TRUE(Dialog()) << "no dialog in the gameplay scene";
    EXPECT_EQ(Dialog()->gameObject().parentObject()->name, "PanelSafeArea");
    EXPECT_TRUE(Dialog()->IsShow());
    EXPECT_EQ(Dialog()->title->text, "Alert");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Watch Video", "Cancel"}));
    ASSERT_TRUE(PressInDialog("Cancel"));
    Step(0.5f);
    EXPECT_FALSE(Dialog()->IsShow());
    EXPECT_FALSE(ads_test::Overlay()->fullScreenOpen());
    EXPECT_FALSE(Board()->isHintViewing);

    // Watch Video: the video plays, and its reward shows the hint.
    ASSERT_TRUE(Press("Hint"));
    Step(0.5f);  // the dialog slides in
    ASSERT_TRUE(PressInDialog("Watch Video"));
    Step(0.5f);
    ASSERT_TRUE(ads_test::Overlay()->rewardedShown());
    EXPECT_FALSE(Board()->isHintViewing);
    Save("ads_rewarded.png");
    ASSERT_TRUE(ads_test::WaitForReward(*app, 0.1f));
    Step(0.5f);
    EXPECT_EQ(ads_test::Overlay()->rewardLine()->text, "Reward earned");
    EXPECT_FALSE(Board()->isHintViewing) << "the hint would play under the video";
    Save("ads_rewarded_earned.png");
    ASSERT_TRUE(Press("Close")) << "the video's close";
    ASSERT_TRUE(ads_test::WaitFor(*app, [&] { return Board()->isHintViewing; }, 0.1f)) << "the reward shows the hint";
    ads_test::WaitForAds(*app, 0.1f);
    for (int i = 0; i < 100 && GameplaySceneController::isHasAnim; ++i) Step(0.1f);  // the hint plays out

    // Undo after a draw: the same offer, and the reward takes the draw back.
    ClickWorld({BoardLayout::ColumnX(6), BoardLayout::kTopRowY, 0});
    Step(1.0f);
    ASSERT_EQ(Board()->Data->Moves.size(), 1u);
    ASSERT_TRUE(Press("Undo"));
    Step(0.5f);
    ASSERT_TRUE(Dialog()->IsShow());
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Watch Video", "Cancel"}));
    ASSERT_TRUE(PressInDialog("Watch Video"));
    Step(0.5f);
    ASSERT_TRUE(ads_test::WatchVideo(*app, 0.1f));
    Step(1.5f);
    EXPECT_TRUE(Board()->Data->Moves.empty());
    EXPECT_EQ(LogCount("no dialog to offer a video"), 0);
}

TEST_F(VideoOffer, ThePlayClockStandsStillUnderTheOfferAndTheVideo) {
    ASSERT_NO_FATAL_FAILURE(StartClassic());
    // The first move starts the clock.
    ClickWorld({BoardLayout::ColumnX(6), BoardLayout::kTopRowY, 0});
    auto clock = [&] { return Board()->Data->Time; };
    float before = clock();
    Step(1.0f);
    ASSERT_GT(clock(), before + 0.5f) << "the clock runs on the open board";

    // Offered, cancelled: still while the dialog shows and slides off.
    ASSERT_TRUE(Press("Hint"));
    before = clock();
    Step(2.0f);
    ASSERT_TRUE(Dialog()->IsShow());
    EXPECT_GT(Driver()->OverlapPlayingCount, 0);
    ASSERT_TRUE(PressInDialog("Cancel"));
    Step(0.2f);
    EXPECT_LT(clock(), before + 0.15f) << "the clock ran under the dialog";
    Step(1.0f);
    EXPECT_EQ(Driver()->OverlapPlayingCount, 0);

    // Offered, watched: still through the dialog and the whole video.
    ASSERT_TRUE(Press("Hint"));
    Step(0.5f);
    before = clock();
    ASSERT_TRUE(PressInDialog("Watch Video"));
    Step(0.5f);
    ASSERT_TRUE(ads_test::Overlay()->rewardedShown());
    ASSERT_TRUE(ads_test::WaitForReward(*app, 0.1f));
    Step(2.0f);
    EXPECT_GT(Driver()->OverlapPlayingCount, 0) << "the video is still open";
    EXPECT_LT(clock(), before + 0.15f) << "the clock ran under the video";
    ASSERT_TRUE(Press("Close")) << "the video's close";
    ASSERT_TRUE(ads_test::WaitFor(*app, [&] { return Board()->isHintViewing; }, 0.1f)) << "the reward shows the hint";
    ads_test::WaitForAds(*app, 0.1f);
    for (int i = 0; i < 100 && GameplaySceneController::isHasAnim; ++i) Step(0.1f);  // the hint plays out
    EXPECT_EQ(Driver()->OverlapPlayingCount, 0);
    before = clock();
    Step(1.0f);
    EXPECT_GT(clock(), before + 0.5f) << "the clock runs again once the video is closed";
}
