/*
 * Plays the leaderboard screen through real clicks, first with no server and then against a fake
 * one. Opening goes through UserData, the screen is then found through the locator, and tab clicks
 * start loads whose rows arrive some frames later. The online tests steer those replies by
 * holding, releasing or failing requests, and pump frames until the rows, the notice or the log
 * show the outcome. The remembered tab lives in preferences, so it outlasts closing the screen.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "services/server/UserData.h"
#include "services/ui/CoreLeaderboard.h"
#include "services/ui/MainModuleWrapper.h"
#include "services/root/MainModule.h"
#include "tests/services/ServicesFixture.h"
#include "tests/services/ui/OnlineFixture.h"
#include "tests/services/ui/ClickOn.h"
#include "toolkit/base/Locator.h"

using namespace engine;
using CoreGame::Loading::CoreLeaderboard;
using Sample::Scripts::Leaderboard::LeaderboardButton;
using Solitaire::Scripts::User_Profile::UserData;

namespace {

// The screens' framework canvas with its "PanelSafeArea", as the game's scenes have it.
class LeaderboardScreen : public ServicesFixture {
protected:
    LeaderboardScreen() {
        Script::KestrinModule::Scripts::MainModuleWrapper::Build();
        Step();
    }
    void ClickOn(const GameObject& go) {
        PressAndRelease(app, go);
        Step(3);
    }
    CoreLeaderboard* Open() {
        UserData().ShowLeaderBoard();
        // Waits out the slide-in: its duration in frames, plus two for rounding and for the frame
        // that starts it.
        Step(static_cast<int>(CoreTweenPosition::kSlideDuration / kStep) + 2);
        return CoreGame::Locator<CoreLeaderboard>::Instance();
    }
    std::vector<std::string> Captions(const CoreLeaderboard& board) const {
        std::vector<std::string> out;
        for (auto& tab : board.buttons) out.push_back(tab->tmpStringID->text);
        return out;
    }
    // The tab showing its selected sprite, -1 for none, -2 for more than one.
    int Selected(const CoreLeaderboard& board) const {
        // The first match stores its index. Another match finds a value other than -1 and turns it
        // into -2, where it stays, so two lit tabs can't pass for one.
        int found = -1;
        for (size_t i = 0; i < board.buttons.size(); ++i) {
            const LeaderboardButton& tab = *board.buttons[i];
            if (tab.BtnImage->sprite == tab.select) found = found == -1 ? static_cast<int>(i) : -2;
        }
        return found;
    }
};

}  // namespace

TEST_F(LeaderboardScreen, FiveTabsTheRememberedOneChosenAndKeptAcrossClosing) {
    // Five boards give the indexes 0 to 4, so 7 is out of range. The screen must fall back to the
    // first tab and write that 0 back to preferences.
    prefs.SetInt(CoreLeaderboard::kLastIndexKey, 7);  // more than there are boards
    CoreLeaderboard* board = Open();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->gameObject().parentObject()->name, "PanelSafeArea");
    EXPECT_EQ(Captions(*board),
              (std::vector<std::string>{"MOST OF WIN", "MOST OF PLAYED", "CLASSIC", "CHALLENGE", "STAGE"}));
    EXPECT_EQ(prefs.GetInt(CoreLeaderboard::kLastIndexKey), 0);
    EXPECT_EQ(Selected(*board), 0);
    EXPECT_EQ(LogCount(" jorv.keld solitaire_most_win "), 1);
    EXPECT_TRUE(board->isShow) << "a board without a server loads as no rows";
    EXPECT_TRUE(board->items.empty());

    ClickOn(board->buttons[3]->gameObject());
    EXPECT_EQ(prefs.GetInt(CoreLeaderboard::kLastIndexKey), 3);
    EXPECT_EQ(Selected(*board), 3);

    ClickOn(board->buttonHome->gameObject());
    EXPECT_FALSE(board->isShow);
    EXPECT_EQ(Open(), board) << "the screen is made once and reused";
    EXPECT_EQ(Captions(*board).size(), 5u) << "the old tabs went back to the pool";
    EXPECT_EQ(Selected(*board), 3);
    EXPECT_TRUE(board->isShow);
}

namespace {

// The screen against the fake server, under a root that has signed the device in.
class OnlineLeaderboard : public OnlineFixture {
protected:
    // The chain has to end before a board is opened, because the loads need the session that the
    // root's sign-in brings.
    void SetUp() override {
        Script::KestrinModule::Scripts::MainModuleWrapper::Build();
        Script::KestrinModule::Scripts::MainModule::OnRuntimeMethodLoad();
        root = Script::KestrinModule::Scripts::MainModule::Instance();
        ASSERT_TRUE(root);
        ASSERT_TRUE(Until([&] { return root->chainEnded; }));
    }
    void ClickOn(const GameObject& go) {
        PressAndRelease(app, go);
        for (int i = 0; i < 3; ++i) Frame();
    }
    CoreLeaderboard* Open() {
        UserData().ShowLeaderBoard();
        CoreLeaderboard* board = CoreGame::Locator<CoreLeaderboard>::Instance();
        // The result is ignored on purpose of returning the board either way; a load that fails
        // leaves isShow false and this wait runs to its limit, so tests of failing loads open the
        // screen themselves.
        if (board) Until([&] { return board->isShow; });
        for (int i = 0; i < static_cast<int>(CoreTweenPosition::kSlideDuration / kStep) + 2; ++i) Frame();
        return board;
    }
    static std::vector<std::string> Names(const CoreLeaderboard& board) {
        std::vector<std::string> out;
        for (auto& item : board.items) out.push_back(item->txtUsername->text);
        return out;
    }
    // Adds records with scores falling by one from firstScore. The name drops the first ten
    // characters of the id, "solitaire_", so "solitaire_most_win" gives "most_win0", "most_win1"
    // and so on. An id shorter than ten characters would make substr throw.
    void Board(const std::string& id, int records, int firstScore = 100) {
        for (int i = 0; i < records; ++i)
            fake.AddRecord(id, "user-" + id + std::to_string(i), id.substr(10) + std::to_string(i), firstScore - i);
    }

    Ref<Script::KestrinModule::Scripts::MainModule> root;
};

}  // namespace

TEST_F(OnlineLeaderboard, ShowsTheTopTwentyRowsOfTheChosenBoard) {
    ASSERT_TRUE(root->finishInit);
    // Scores run from 100 down to 76, so the twentieth row, index 19, has 100 - 19 = 81.
    Board("solitaire_most_win", 25);
    Board("solitaire_best_score_classic", 3, 125);
    CoreLeaderboard* board = Open();
    ASSERT_TRUE(board);
    ASSERT_EQ(board->items.size(), 20u) << "the top 20 of 25";
    EXPECT_EQ(board->items[0]->txtRank->text, "1");
    EXPECT_EQ(board->items[0]->txtUsername->text, "most_win0");
    EXPECT_EQ(board->items[0]->txtScore->text, "100");
    EXPECT_EQ(board->items[19]->txtRank->text, "20");
    EXPECT_EQ(board->items[19]->txtScore->text, "81");
    const auto lists = fake.Requests("GET /v2/leaderboard/solitaire_most_win");
    // A single request shows that opening loads the chosen board once and leaves the other tabs'
    // boards alone.
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_NE(lists[0].query.find("limit=20"), std::string::npos);

    ClickOn(board->buttons[2]->gameObject());  // CLASSIC
    ASSERT_TRUE(Until([&] { return board->items.size() == 3; }));
    EXPECT_EQ(Names(*board), (std::vector<std::string>{"best_score_classic0", "best_score_classic1",
                                                       "best_score_classic2"}));

    // Time sub-scores: 125 s reads 2:05s.
    board->Clear();
    // Show is called directly because the flag for time scores is its second argument. The three
    // records hold 125, 124 and 123, and 125 is 2 * 60 + 5. The returned task is polled, since the
    // rows come in later frames.
    auto timed = board->Show("solitaire_best_score_classic", true);
    ASSERT_TRUE(Until([&] { return timed.IsDone(); }));
    ASSERT_EQ(board->items.size(), 3u);
    EXPECT_EQ(board->items[0]->txtScore->text, "2:05s");
    EXPECT_EQ(board->items[1]->txtScore->text, "2:04s");
}

TEST_F(OnlineLeaderboard, RowsOfATabLeftBeforeTheyArriveAreDropped) {
    Board("solitaire_most_win", 4);
    Board("solitaire_most_play", 2);
    Board("solitaire_best_score_classic", 3);
    CoreLeaderboard* board = Open();
    ASSERT_TRUE(board);
    ASSERT_EQ(board->items.size(), 4u);

    // The prefix matches each board's list request, so both loads below stay pending at the server
    // together.
    fake.Hold("GET /v2/leaderboard/");
    ClickOn(board->buttons[2]->gameObject());  // CLASSIC, held
    ClickOn(board->buttons[1]->gameObject());  // MOST OF PLAYED, held
    // Both requests must have reached the server before one is released, or the single release
    // could not be relied on to answer the tab that was left.
    ASSERT_TRUE(fake.WaitHeld(2));
    EXPECT_TRUE(board->items.empty()) << "each click clears the rows at once";
    fake.ReleaseOne();  // the classic rows come first, after their tab was left
    // An absence can't be waited for, so a fixed run of frames gives the stale rows time to turn
    // up if the screen failed to drop them.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_TRUE(board->items.empty());
    fake.ReleaseAll();
    ASSERT_TRUE(Until([&] { return board->items.size() == 2; }));
    // Runs on after the right rows are in, in case the late classic rows are added to them or
    // replace them.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(Names(*board), (std::vector<std::string>{"most_play0", "most_play1"}));
    EXPECT_EQ(prefs.GetInt(CoreLeaderboard::kLastIndexKey), 1);

    // Closed while a load is on its way: its rows do not turn up on the hidden screen.
    fake.Hold("GET /v2/leaderboard/");
    ClickOn(board->buttons[0]->gameObject());
    ASSERT_TRUE(fake.WaitHeld(1));
    ClickOn(board->buttonHome->gameObject());
    fake.ReleaseAll();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(board->items.empty());
    EXPECT_FALSE(board->isShow);
}

TEST_F(OnlineLeaderboard, AFailedFetchShowsNoRowsAndLeavesTheScreenNotShown) {
    Board("solitaire_most_win", 3);
    // The fault is set before the screen opens, so its very first load fails.
    fake.SetFault("GET /v2/leaderboard/", fakes::FakeGameServer::Fault::ErrorReply, 500, "Internal error.");
    UserData().ShowLeaderBoard();
    CoreLeaderboard* board = CoreGame::Locator<CoreLeaderboard>::Instance();
    ASSERT_TRUE(board);
    // The failed load surfaces as an error logged for its task. The log is what to wait for here,
    // as isShow stays false.
    ASSERT_TRUE(Until([&] { return LogCount("Unhandled error in task") > 0; }));
    EXPECT_TRUE(board->items.empty());
    EXPECT_FALSE(board->isShow);
    EXPECT_EQ(board->buttons.size(), 5u) << "the tabs stand, to try again";

    // Without a session (the device sign-in refused) a board reads as no rows.
    fake.ClearFaults();
    fake.RevokeTokens();
    // A negative lifetime makes new tokens expired from the start. With the old ones revoked and
    // the device sign-in refused as well, the screen has no way to get a working session.
    fake.SetTokenLifetime(std::chrono::seconds(-10));
    fake.SetFault("POST /v2/account/authenticate/device", fakes::FakeGameServer::Fault::ErrorReply, 403,
                  "User account banned.");
    ClickOn(board->buttons[0]->gameObject());
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_TRUE(board->items.empty());
}

TEST_F(OnlineLeaderboard, AFailedFetchSaysSoAndTheRowsComeOnceTheServerAnswers) {
    Board("solitaire_most_win", 3);
    fake.SetFault("GET /v2/leaderboard/", fakes::FakeGameServer::Fault::ErrorReply, 500, "Internal error.");
    UserData().ShowLeaderBoard();
    CoreLeaderboard* board = CoreGame::Locator<CoreLeaderboard>::Instance();
    ASSERT_TRUE(board && board->txtNotice);
    // Waits for the notice itself, because isShow does not turn true when the fetch fails. The
    // screen is on view all the same, which IsOnScreen tells apart from isShow.
    ASSERT_TRUE(Until([&] { return board->txtNotice->gameObject().activeInHierarchy(); }));
    EXPECT_EQ(board->txtNotice->text, CoreLeaderboard::kUnreachableText);
    EXPECT_TRUE(board->IsOnScreen());
    EXPECT_FALSE(board->isShow);

    // The screen tries again by itself while it shows.
    const size_t failed = fake.Requests("GET /v2/leaderboard/solitaire_most_win").size();
    fake.ClearFaults();
    // Nothing is clicked here: the rows can come only from the screen's own retry, and the 10 s
    // limit leaves room for its timer.
    ASSERT_TRUE(Until([&] { return board->items.size() == 3; }, 10.0));
    EXPECT_FALSE(board->txtNotice->gameObject().activeInHierarchy());
    EXPECT_TRUE(board->isShow);
    EXPECT_EQ(fake.Requests("GET /v2/leaderboard/solitaire_most_win").size(), failed + 1);
    // Two whole retry periods pass, so a timer left running after the successful load would show
    // up as an extra request.
    for (int i = 0; i < static_cast<int>(2 * CoreLeaderboard::kRetrySeconds / kStep); ++i) Frame();
    EXPECT_EQ(fake.Requests("GET /v2/leaderboard/solitaire_most_win").size(), failed + 1) << "no retry once loaded";

    // Closed, it tries nothing more and says nothing.
    fake.SetFault("GET /v2/leaderboard/", fakes::FakeGameServer::Fault::ErrorReply, 500, "Internal error.");
    ClickOn(board->buttons[1]->gameObject());
    ASSERT_TRUE(Until([&] { return board->txtNotice->gameObject().activeInHierarchy(); }));
    ClickOn(board->buttonHome->gameObject());
    // Counted after the click on home and over all boards, so a retry for whichever tab was last
    // chosen would break the comparison below.
    const size_t closed = fake.Requests("GET /v2/leaderboard/").size();
    for (int i = 0; i < static_cast<int>(2 * CoreLeaderboard::kRetrySeconds / kStep); ++i) Frame();
    EXPECT_EQ(fake.Requests("GET /v2/leaderboard/").size(), closed);
    EXPECT_FALSE(board->txtNotice->gameObject().activeInHierarchy());
}
