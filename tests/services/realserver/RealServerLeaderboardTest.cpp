// The game's start against a real game server, started by scripts/game-server (GAME_SERVER_HOST and
// GAME_SERVER_PORT set, server/ loaded). Without a server every case is skipped.

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/store/Files.h"
#include "services/root/MainModule.h"
#include "services/server/NakamaAuthentication.h"
#include "services/server/NakamaClient.h"
#include "services/server/NakamaScore.h"
#include "services/server/NakamaUserInfo.h"
#include "services/server/ServerAccountBackend.h"
#include "services/server/UserData.h"
#include "services/ui/CoreLeaderboard.h"
#include "services/ui/MainModuleWrapper.h"
#include "tests/engine/store/TempDir.h"
#include "tests/screens/ShotPath.h"
#include "tests/services/realserver/RealServerFixture.h"
#include "tests/services/realserver/RealServerSettings.h"
#include "tests/services/ui/ClickOn.h"
#include "toolkit/base/Locator.h"

using namespace Script::KestrinModule::Scripts;
using CoreGame::Loading::CoreLeaderboard;
using Solitaire::Scripts::User_Profile::LeaderboardId;
using Solitaire::Scripts::User_Profile::UserData;

namespace {

// Gives each test a client connected to the real server and a way to add rival players, so that
// the boards hold rows with known names and scores.
class RealServerStart : public RealServerFixture {
protected:
    void SetUp() override {
        const auto server = RealServerSettings();
        // No settings means no server was started. The skip comes before Connect, so the data
        // folder is not switched.
        if (!server) GTEST_SKIP() << "no game server (run through scripts/game-server)";
        Connect(*server);
    }

    // Another player: a device account of its own, named `name`, with `score` on every board.
    void OtherPlayer(const std::string& name, std::int64_t score) {
        static std::mt19937_64 rng{std::random_device{}()};
        auto auth = std::make_shared<NakamaAuthentication>(client);
        // A random device id makes a new account on each call, so the rows of one rival do not
        // replace those of another.
        auth->SetDeviceIdForTest("shot-device-" + std::to_string(rng()));
        NakamaUserInfo account(std::make_shared<ServerAccountBackend>(auth, client));
        auto renamed = account.UpdateDisplayName(name);
        ASSERT_TRUE(Await(renamed));
        // Records take the name from the session: sign in again to carry the new one.
        auto again = auth->AuthenticateDeviceAsync();
        ASSERT_TRUE(Await(again).session);
        NakamaScore scores(auth, client);
        // The same score goes to all five boards, so every tab can be checked against the same
        // three rows.
        for (const char* board : {"solitaire_most_win", "solitaire_most_play", "solitaire_best_score_classic",
                                  "solitaire_best_score_day", "solitaire_best_score_stage"}) {
            auto report = scores.ReportHightScore(board, score);
            EXPECT_TRUE(Await(report)) << board;
        }
    }
};

}  // namespace

TEST_F(RealServerStart, TheGameSignsInAtStartAndShowsTheFiveBoardsWithRealRows) {
    // The scores differ and all lie above the 1 that this player reports, which fixes the order
    // Ann, Bert, Cleo on each board.
    OtherPlayer("Ann", 42);
    OtherPlayer("Bert", 17);
    OtherPlayer("Cleo", 5);

    MainModuleWrapper::Build();
    MainModule::OnRuntimeMethodLoad();
    engine::Ref<MainModule> root = MainModule::Instance();
    ASSERT_TRUE(root);
    // Waits for the end of the chain and not for finishInit, because the chain may end without a
    // sign-in. Such a failure then shows at the next line instead of as a time-out.
    ASSERT_TRUE(Until([&] { return root->chainEnded; }));
    ASSERT_TRUE(root->finishInit) << "signed in and read the account at start";
    ASSERT_TRUE(root->NakamaUserInfo()->user());
    // The account's own name is what its board rows carry, so it serves below to find this player
    // among them.
    const std::string me = root->NakamaUserInfo()->user()->userName;
    EXPECT_FALSE(me.empty());

    // A won classic game of this player reaches the boards through the statistics.
    UserData data;
    // Only three of the five boards get a score. The day and stage boards are left out, so this
    // player has to be missing there.
    for (LeaderboardId id : {LeaderboardId::solitaire_best_score_classic, LeaderboardId::solitaire_most_play,
                             LeaderboardId::solitaire_most_win})
        data.PushScore(id, 1);
    auto settled = data.ReadData();
    Await(settled);
    // A condition that is never true simply runs frames for the given time, here one second, and
    // its false result is ignored.
    Until([] { return false; }, 1.0);  // the reports run beside the queue

    data.ShowLeaderBoard();
    CoreLeaderboard* board = CoreGame::Locator<CoreLeaderboard>::Instance();
    ASSERT_TRUE(board);
    ASSERT_TRUE(Until([&] { return board->isShow; }));
    Until([] { return false; }, 0.5);  // the slide ends
    ASSERT_EQ(board->buttons.size(), 5u);
    for (size_t tab = 0; tab < board->buttons.size(); ++tab) {
        SCOPED_TRACE(board->buttons[tab]->tmpStringID->text);
        // The first tab is already open when the board appears, so only the later ones are
        // pressed.
        if (tab > 0) {
            PressAndRelease(app, board->buttons[tab]->gameObject());
            ASSERT_TRUE(Until([&] { return board->items.size() >= 3; }));
        }
        // The previous tab also had three or more rows, so the count alone may be met before the
        // new rows arrive. The pause gives them time.
        Until([] { return false; }, 0.3);
        std::vector<std::string> names;
        for (auto& item : board->items) names.push_back(item->txtUsername->text);
        // Other suites on the same server may add their own rows: the three keep their order.
        auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
        const auto ann = at("Ann");
        // A missing name yields names.size(), so being below it means found. With names Ann, Bert,
        // Cleo and this player, the positions 0, 1 and 2 are all below 4. The chain of comparisons
        // down to Cleo thus proves that all three are present and in order.
        ASSERT_LT(ann, static_cast<long>(names.size()));
        EXPECT_LT(ann, at("Bert"));
        EXPECT_LT(at("Bert"), at("Cleo"));
        EXPECT_LT(at("Cleo"), static_cast<long>(names.size()));
        // Ranks count from 1 and rows from 0. If another suite's row stands first, Ann is at
        // position 1 and has to show rank 2.
        EXPECT_EQ(board->items[ann]->txtRank->text, std::to_string(ann + 1));
        EXPECT_EQ(board->items[ann]->txtScore->text, "42");
        const bool mine = std::find(names.begin(), names.end(), me) != names.end();
        // The first three tabs are the boards that got a score above. On the other two the row has
        // to be absent.
        EXPECT_EQ(mine, tab == 0 || tab == 1 || tab == 2) << "this player won a classic game only";
        if (tab == 0) {
            // The draw list is read from the headless renderer, and the cast gives null for any
            // other kind, which the assertion catches. One picture of the first tab is enough.
            auto* renderer = dynamic_cast<engine::HeadlessRenderer*>(app.renderer());
            ASSERT_TRUE(renderer);
            EXPECT_TRUE(testshots::SaveShot(renderer->drawList(), "leaderboard-real-server.png"));
        }
    }
}
