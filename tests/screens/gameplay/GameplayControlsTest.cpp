// The hint and undo buttons, metered by the play statistics (the local stand-in store), with the
// video offer when none is left, auto-complete at no cost and the lose popup.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "screens/popups/Toast.h"
#include "screens/gameplay/GameplayDialog.h"
#include "screens/gameplay/GameplayHintButtonController.h"
#include "screens/gameplay/GameplayUndoButtonController.h"
#include "screens/popups/PopupAnimation.h"
#include "screens/popups/PopupAutoComplete.h"
#include "screens/popups/PopupYouWinClassic.h"
#include "screens/popups/PopupYouLose.h"
#include "tests/screens/AdsWait.h"
#include "services/server/StatsBackend.h"
#include "services/server/StatsService.h"
#include "services/ui/CorePopup.h"
#include "table/SolitairePref.h"
#include "table/model/SolitairePlayingData.h"
#include "tests/screens/gameplay/GameplayFixture.h"
#include "tests/table/model/TablePosition.h"
#include "toolkit/base/Locator.h"

namespace gameplay_test {
namespace {

using CoreGame::Loading::CorePopup;
using Solitaire::Scripts::User_Profile::StatsBackend;
using Solitaire::Scripts::User_Profile::StatsCall;
using Solitaire::Scripts::User_Profile::StoredRecord;
using Solitaire::Scripts::User_Profile::StatsReadError;
using Solitaire::Scripts::User_Profile::StatsService;

// A position that can finish itself, and one with no move left.
constexpr const char* kAutoCompletable = "t0: 3H\nt1: 2H\nf0: AH";
constexpr const char* kDead = "t0: #KH 2C\nt1: #QS 9D";

class GameplayControlsTest : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        SetStats(2, 2);
        GameplaySceneController::SetMode(GameMode::CLASSIC);
        Driver()->StartMiniGameplay();
        ASSERT_TRUE(Settle());
        CloseAds();
    }
    GameplayHintButtonController* HintButton() const {
        return CoreGame::Locator<GameplayHintButtonController>::Instance();
    }
    GameplayUndoButtonController* UndoButton() const {
        return CoreGame::Locator<GameplayUndoButtonController>::Instance();
    }
    void Arrange(const char* position) {
        table_test::Arrange(*Game(), position);
        Board()->UpdateView();
    }
    void ClickHint() {
        HintButton()->ButtonClicked();
        Step(0.2f);
    }
    void ClickUndo() {
        UndoButton()->ButtonClicked();
        Step(0.2f);
    }
    CorePopup* Dialog() const { return CoreGame::Locator<CorePopup>::Instance(); }
    bool DialogShown() const { return Dialog() && Dialog()->IsShow(); }
    std::vector<std::string> DialogButtons() const {
        std::vector<std::string> out;
        for (auto& b : Dialog()->buttons) out.push_back(b->GetComponentInChildren<engine::ui::Text>(true)->text);
        return out;
    }
    // Watches the whole video: its reward comes after the countdown.
    void WatchVideo() {
        Dialog()->buttons.front()->onClick.Invoke();
        ASSERT_TRUE(StepUntil([this] { return Ads() && Ads()->rewardedShown(); }, 3.0f));
        ASSERT_TRUE(ads_test::WatchVideo(*app, gameplay_test::kFrame));
        CloseAds();
    }
    bool LosePopupShown() const {
        auto* lose = CoreGame::Locator<PopupYouLose>::Instance();
        return lose && lose->popup && lose->popup->IsShowing();
    }
};

TEST_F(GameplayControlsTest, CountsShowOnTheBadgesAndAShownHintSpendsOne) {
    EXPECT_EQ(HintButton()->txtcount->text, "2");
    EXPECT_EQ(UndoButton()->txtcount->text, "2");
    ClickHint();
    EXPECT_TRUE(Board()->isHintViewing);
    EXPECT_EQ(Stats().hint, 1);
    EXPECT_EQ(HintButton()->txtcount->text, "1");
    EXPECT_FALSE(DialogShown());
}

TEST_F(GameplayControlsTest, UndoSpendsOnlyWhenAMoveIsTakenBack) {
    ClickUndo(); // nothing to undo
    EXPECT_EQ(Stats().undo, 2);
    Draw();
    ASSERT_TRUE(Settle());
    ClickUndo();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Game()->Moves.empty());
    EXPECT_EQ(Stats().undo, 1);
    EXPECT_EQ(UndoButton()->txtcount->text, "1");
}

TEST_F(GameplayControlsTest, UndoShowsTheScoreOfTheMoveNowLast) {
    Arrange("t0: #KS 2H\nt1: #QD #JC 5S\nf0: AH");
    std::optional<SolitairePlayingData::MoveInfo> move = Game()->GetHintInfo();
    ASSERT_TRUE(move);
    Board()->MoveCard(*move);
    ASSERT_TRUE(Settle());
    ASSERT_GT(Game()->Score, 0);
    EXPECT_EQ(Driver()->txtScore->text, "Score " + std::to_string(Game()->Score));
    ClickUndo();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Game()->Score, 0);
    EXPECT_EQ(Driver()->txtScore->text, "Score 0");
}

TEST_F(GameplayControlsTest, NoneLeftOffersTheVideoWhoseRewardRunsTheActionOnce) {
    SetStats(0, 0);
    ClickHint();
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(Dialog()->title->text, "Alert");
    EXPECT_EQ(Dialog()->content->text, "You have no hint left. Do you want to watch video to get hint?");
    EXPECT_EQ(DialogButtons(), (std::vector<std::string>{"Watch Video", "Cancel"}));
    EXPECT_FALSE(Board()->isHintViewing);

    WatchVideo();
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(Board()->isHintViewing);
    EXPECT_EQ(Stats().hint, 0); // spent from nothing: stays 0

    // Cancel closes and grants nothing.
    Board()->StopHint();
    Board()->isHintViewing = false;
    Step(0.5f);
    ClickHint();
    ASSERT_TRUE(DialogShown());
    Dialog()->buttons.back()->onClick.Invoke();
    Step(1.0f);
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(Board()->isHintViewing);

    // The undo offer has its own text and takes the move back after the video.
    Draw();
    ASSERT_TRUE(Settle());
    ClickUndo();
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(Dialog()->content->text, "You have no undo left. Do you want to watch video to get undo?");
    WatchVideo();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Game()->Moves.empty());
    EXPECT_EQ(Stats().undo, 0);
}

// Finishing a game spends no hint, so it never waits for the count: with none left it finishes
// without the video offer (the classic game flow is the same).
TEST_F(GameplayControlsTest, AGameThatCanFinishItselfIsAutoCompletedAtNoCost) {
    Arrange(kAutoCompletable);
    ClickHint();
    EXPECT_TRUE(Board()->AutoplayRunning || Game()->Holder.ResultHolders[0].Count() > 1);
    EXPECT_EQ(Stats().hint, 2);

    SetStats(0, 0);
    Restart();
    GameplaySceneController::SetMode(GameMode::CLASSIC);
    Driver()->StartMiniGameplay();
    ASSERT_TRUE(Settle());
    CloseAds();
    Arrange(kAutoCompletable);
    ClickHint();
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(Board()->AutoplayRunning || Game()->Holder.ResultHolders[0].Count() > 1);
    EXPECT_EQ(Stats().hint, 0);
}

TEST_F(GameplayControlsTest, NoHintMoveOpensTheLosePopupAndSpendsNothing) {
    Arrange(kDead);
    ClickHint();
    EXPECT_TRUE(LosePopupShown());
    // Not charged; the lost game's push to the play count adds one, as every push does.
    EXPECT_EQ(Stats().hint, 3);

    // Retry from the lose popup deals the next game.
    const auto deal = Game()->CloneSaveData().CardList;
    CoreGame::Locator<PopupYouLose>::Instance()->OnRetry();
    Step(1.0f);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(LosePopupShown());
    EXPECT_NE(Game()->CloneSaveData().CardList, deal);
}

// The next game from a result or lose popup: a new deal, a push to no board (a loss) and a video
// whose reward grants nothing. The deal's interstitial comes first when there is one; here the
// last one was just shown and is still loading again, so the video shows.
TEST_F(GameplayControlsTest, TheNextGameFromAPopupPushesALossAndItsVideoGrantsNothing) {
    Arrange(kDead);
    ClickHint();
    ASSERT_TRUE(LosePopupShown());
    ASSERT_TRUE(StepUntil([this] { return Stats().lose == 1; }, 3.0f)) << "the lost game";
    const auto before = Stats();
    const auto deal = Game()->CloneSaveData().CardList;

    ads_test::Service()->ShowInterstitialAd();
    Ads()->Close();
    ASSERT_FALSE(ads_test::Service()->IsInterstitialLoad());
    struct NullCallbacks {
        int count = 0;
        int id = engine::Log::Subscribe([this](engine::LogLevel, std::string_view line) {
            count += line == "[asmo.keld] callback video is null";
        });
        ~NullCallbacks() { engine::Log::Unsubscribe(id); }
    } nothingToRun;
    Driver()->NewGameplayButton();
    EXPECT_NE(Game()->CloneSaveData().CardList, deal);
    ASSERT_TRUE(Ads()->rewardedShown()) << "the deal's video";
    ASSERT_TRUE(ads_test::WatchVideo(*app, kFrame));
    CloseAds();
    EXPECT_EQ(nothingToRun.count, 1) << "the reward has nothing to run";
    EXPECT_TRUE(StepUntil([&] { return Stats().lose == before.lose + 1; }, 3.0f)) << Stats().lose;
    Step(1.0f);
    EXPECT_EQ(Stats().lose, before.lose + 1);
    EXPECT_EQ(Stats().hint, before.hint) << "a loss adds no hint";
    EXPECT_EQ(Stats().undo, before.undo);
    EXPECT_EQ(Stats().played, before.played);
    EXPECT_TRUE(Game()->Moves.empty());
}

TEST_F(GameplayControlsTest, TheOfferFinishesTheGameAndTheWinShowsItsResult) {
    // A won game cut back to the first position that can finish itself, resumed at start.
    std::optional<SolitairePlayingSaveData> done = CompletedRecord();
    ASSERT_TRUE(done);
    SolitairePlayingSaveData record = *done;
    const auto moves = *done->Moves;
    for (size_t k = 0; k <= moves.size(); ++k) {
        record.Moves = std::vector<SolitairePlayingSaveData::MoveInfo>(moves.begin(), moves.begin() + k);
        auto game = SolitairePlayingData::FromSaveData(record);
        ASSERT_TRUE(game);
        if (game->isAutocompleable() && !game->isCompleted()) break;
    }
    SolitairePref::Data.value(SolitairePlayingSaveData::ToString(record));
    Restart();
    ASSERT_TRUE(Settle());
    Step(0.5f);
    // Offered once the game can finish itself; hint then shows the auto-complete image and undo
    // is refused while the offer stands.
    ASSERT_TRUE(Driver()->AutoCompleteNotificating);
    auto* offer = PopupAutoComplete::_instance.Get();
    ASSERT_TRUE(offer && offer->popup);
    EXPECT_TRUE(offer->popup->IsShowing());
    EXPECT_EQ(Driver()->HintButtonImage->sprite, Driver()->SprBtnAuto);
    const size_t before = Game()->Moves.size();
    EXPECT_FALSE(Driver()->Undo());
    EXPECT_EQ(Game()->Moves.size(), before);

    offer->OnAutoComplete();
    // One auto-play step every 0.15 s, stock draws included: a minute covers any deal.
    ASSERT_TRUE(StepUntil([this] { return Game()->isCompleted(); }, 60.0f));
    // The end of the game: the saved game is emptied and the classic result shows.
    ASSERT_TRUE(StepUntil([this] { return Saved().empty(); }, 15.0f));
    auto* result = CoreGame::Locator<PopupYouWinClassic>::Instance();
    ASSERT_TRUE(result);
    EXPECT_TRUE(StepUntil([result] { return result->popup && result->popup->IsShowing(); }, 5.0f));
    // The classic, play and win pushes add one hint each.
    EXPECT_TRUE(StepUntil([this] { return Stats().hint == 2 + 3; }, 3.0f)) << Stats().hint;
}

// A statistics store that cannot be read.
class UnreadableStats : public StatsBackend {
public:
    engine::Task<StoredRecord> ReadRecord() override {
        co_await engine::NextFrame{};
        throw StatsReadError("offline");
    }
    engine::Task<StatsCall> WriteRecord(std::string, std::string) override { co_return StatsCall::Later; }
    engine::Task<StatsCall> ReportScore(std::string, std::int64_t) override { co_return StatsCall::Later; }
};

// The device's record, whose writes fail (no answer) until the server is back.
class FailingWrites : public Solitaire::Scripts::User_Profile::LocalStatsBackend {
public:
    explicit FailingWrites(bool* failing) : failing_(failing) {}
    engine::Task<StatsCall> WriteRecord(std::string json, std::string version) override {
        if (*failing_) co_return StatsCall::Later;
        co_return co_await LocalStatsBackend::WriteRecord(std::move(json), std::move(version));
    }

private:
    bool* failing_;
};

// The badge shows the count the server will hold: a hint whose write fails shows as spent, waits,
// and is charged once the server answers; it is never shown spent and forgotten.
TEST_F(GameplayControlsTest, AHintChargedWhileTheWriteFailsShowsSpentAndIsChargedLater) {
    bool failing = true;
    StatsService::Current().SetBackend(std::make_unique<FailingWrites>(&failing));
    ClickHint();
    Step(0.5f);
    EXPECT_TRUE(Board()->isHintViewing);
    EXPECT_EQ(HintButton()->txtcount->text, "1");
    EXPECT_EQ(Stats().hint, 2);
    ASSERT_EQ(StatsService::Current().Waiting().size(), 1u);

    failing = false;
    StatsService::Current().Retry();
    ASSERT_TRUE(StepUntil([] { return StatsService::Current().Waiting().empty(); }, 2.0f));
    EXPECT_EQ(Stats().hint, 1);
    EXPECT_EQ(HintButton()->txtcount->text, "1");
}

// Offline, a press that needs the count runs nothing and spends nothing, and says so at every
// press: a toast that closes itself, never a dialog to dismiss.
TEST_F(GameplayControlsTest, AnUnreadableCountRunsNothingSpendsNothingAndTellsThePlayerAtEveryPress) {
    Draw();
    ASSERT_TRUE(Settle());
    StatsService::Current().SetBackend(std::make_unique<UnreadableStats>());
    engine::Ref<Toast> last;
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE(press);
        if (press == 1) ClickUndo();
        else ClickHint();
        Toast* toast = Toast::i();
        ASSERT_TRUE(toast) << "no notice";
        EXPECT_NE(toast, last.Get()) << "the notice was not shown again";
        EXPECT_TRUE(toast->popup->IsShowing());
        EXPECT_EQ(toast->TopText->text, gameplay_dialog::kServerUnreachableText);
        last = toast;
        EXPECT_FALSE(DialogShown());
        EXPECT_FALSE(Board()->isHintViewing);
        EXPECT_EQ(Game()->Moves.size(), 1u);
        EXPECT_EQ(HintButton()->txtcount->text, "2");
        Step(gameplay_dialog::kNoticeSeconds + 0.5f);
        EXPECT_FALSE(last && last->popup->IsShowing()) << "the notice stays";
    }

    // The game plays on and the counts work again once the statistics can be read.
    StatsService::Current().SetBackend(nullptr);
    ClickHint();
    Step(0.5f);
    EXPECT_TRUE(Board()->isHintViewing);
    EXPECT_EQ(Stats().hint, 1);
}

} // namespace
} // namespace gameplay_test
