// The client against a real game server, started by scripts/game-server (GAME_SERVER_HOST and
// GAME_SERVER_PORT set, server/ loaded, a session lifetime of a few seconds). Without a server
// every case is skipped.

#include <cstdlib>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/os/Clock.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "services/server/CoreConstans.h"
#include "services/server/NakamaAuthentication.h"
#include "services/server/NakamaClient.h"
#include "services/server/NakamaScore.h"
#include "services/server/NakamaStorage.h"
#include "services/server/NakamaUserInfo.h"
#include "services/server/ServerStatsBackend.h"
#include "services/server/StatsService.h"
#include "services/server/UserData.h"
#include "tests/engine/net/NetFixture.h"
#include "tests/engine/store/TempDir.h"

using namespace Script::KestrinModule::Scripts;
using Solitaire::Scripts::User_Profile::LeaderboardId;
using Solitaire::Scripts::User_Profile::StatsService;
using Solitaire::Scripts::User_Profile::UserData;
using StatsRecord = Solitaire::Scripts::User_Profile::UserInfo;

namespace {

// The generator is seeded once per process from the system's random source, and each call draws
// the next 64-bit number. Device ids and user names built here are therefore very unlikely to meet
// accounts that earlier runs left on the same server.
std::string Unique(const std::string& prefix) {
    static std::mt19937_64 rng{std::random_device{}()};
    return prefix + std::to_string(rng());
}

class RealServer : public NetFixture {
public:
    void SetUp() override {
        const char* host = std::getenv("GAME_SERVER_HOST");
        const char* port = std::getenv("GAME_SERVER_PORT");
        // A skip here returns from SetUp before any global is changed and keeps the test body from
        // running, but TearDown still runs, so it must cope with a half-prepared fixture.
        if (!host || !port) GTEST_SKIP() << "no game server (run through scripts/game-server)";
        settings.LoadText(nlohmann::json{{"server_scheme", "http"},
                                         {"server_host", host},
                                         {"server_port", std::atoi(port)},
                                         {"server_key", std::getenv("GAME_SERVER_KEY") ? std::getenv("GAME_SERVER_KEY")
                                                                                      : "defaultkey"}}
                              .dump());
        // The current settings and preferences are pointers to this fixture's own members, so
        // TearDown has to clear them before the members are destroyed. They must also be in place
        // before the client is configured, since ServerInfo::FromSettings takes no argument.
        engine::Settings::SetCurrent(&settings);
        engine::Prefs::SetCurrent(&prefs);
        previousDataDir = engine::Files::DataDir();
        engine::Files::SetDataDir(dataDir.path());
        client.Excute(ServerInfo::FromSettings());
        auth = NewDevice(&deviceId);
    }
    void TearDown() override {
        engine::Settings::SetCurrent(nullptr);
        engine::Prefs::SetCurrent(nullptr);
        // An empty path means SetUp skipped before saving the old directory, so there is nothing
        // to put back.
        if (!previousDataDir.empty()) engine::Files::SetDataDir(previousDataDir);
    }

    // Makes another player: a separate authentication object with a fresh device id on the shared
    // client. Nothing is sent here; the account appears on the server at that object's first
    // sign-in. The id is handed out only when the caller passes a place for it, as SetUp does to
    // fill the member of the same name.
    std::shared_ptr<NakamaAuthentication> NewDevice(std::string* id = nullptr) {
        auto a = std::make_shared<NakamaAuthentication>(client);
        const std::string deviceId = Unique("real-device-");
        a->SetDeviceIdForTest(deviceId);
        if (id) *id = deviceId;
        return a;
    }
    template <class T>
    T Await(engine::Task<T> task, double seconds = 10.0) {
        // EXPECT is used because ASSERT needs a function returning void. A case that expects the
        // task to fail calls Finish and then Failed itself instead of coming through here.
        EXPECT_TRUE(Finish(task, seconds));
        return task.Result();
    }
    // Reads the account straight through the game client, past NakamaUserInfo, so a check sees
    // what the server holds and not the service's view. The session is dereferenced, so the device
    // must have signed in first. A failed read is recorded as a test failure and gives an empty
    // account.
    engine::net::ServerAccount Account(const std::shared_ptr<NakamaAuthentication>& a) {
        auto r = Await(client.ClientGame()->GetAccount(a->Session()->token));
        EXPECT_TRUE(r.Ok());
        return r.value.value_or(engine::net::ServerAccount{});
    }

    engine::Settings settings;
    engine::Prefs prefs;
    testsupport::TempDir dataDir;
    std::filesystem::path previousDataDir;
    NakamaClient client;
    std::string deviceId;
    std::shared_ptr<NakamaAuthentication> auth;
};

TEST_F(RealServer, FirstStartCreatesTheDeviceAccount) {
    // Unknown to the server until the game's sign-in, which asks for the account to be made.
    auto before = Await(client.ClientGame()->AuthenticateDevice(deviceId, {}, false));
    ASSERT_TRUE(before.error);
    EXPECT_EQ(before.error->httpStatus, 404);

    Response r = Await(auth->AuthenticateDeviceAsync());
    ASSERT_TRUE(r.session) << (r.apiResponseException ? r.apiResponseException->message : "");
    EXPECT_EQ(auth->typeAuthen(), TypeAuthen::device);
    // The create flag is false again, so this lookup can succeed only if the sign-in above made
    // the account. The same request gave 404 before it.
    auto after = Await(client.ClientGame()->AuthenticateDevice(deviceId, {}, false));
    ASSERT_TRUE(after.Ok());
    EXPECT_EQ(after.value->userId, r.session->userId);
}

TEST_F(RealServer, AnExpiredSessionIsReplacedByADeviceSignInBeforeTheNextCall) {
    const char* lifetime = std::getenv("GAME_SERVER_TOKEN_SECONDS");
    // A lifetime of 5 seconds still runs and 6 skips, which leaves room for the token to run out
    // within the 10 second wait below.
    if (!lifetime || std::atoi(lifetime) > 5) GTEST_SKIP() << "needs a session lifetime of a few seconds";
    // The e-mail sign-in is saved before the first device sign-in, so both that one and the later
    // renewal get the chance to overwrite it.
    prefs.SetString(CoreGame::CoreConstans::LOGIN_USER, "emma");
    prefs.SetInt(CoreGame::CoreConstans::LOGIN_TYPE, static_cast<int>(TypeAuthen::email));
    ASSERT_TRUE(Await(auth->AuthenticateDeviceAsync()).session);
    // Kept from before the renewal for comparison afterwards: the token must differ while the user
    // id stays the same, which shows that the same device account signed in again.
    const auto old = auth->Session();
    ASSERT_TRUE(Until([&] { return old->HasExpired(engine::Clock::UnixSeconds()); }, 10.0));

    NakamaStorage storage(auth, client);
    EXPECT_EQ(Await(storage.ReadObject("UserInfo", "nothing-here")), "");  // would be 401 on the old token
    ASSERT_TRUE(auth->Session());
    EXPECT_NE(auth->Session()->token, old->token);
    EXPECT_EQ(auth->Session()->userId, old->userId);
    // A saved e-mail sign-in is the player's: the renewal leaves it.
    EXPECT_EQ(prefs.GetInt(CoreGame::CoreConstans::LOGIN_TYPE), static_cast<int>(TypeAuthen::email));
    EXPECT_EQ(prefs.GetString(CoreGame::CoreConstans::LOGIN_USER), "emma");
}

TEST_F(RealServer, AnAccountReadSetsTheDisplayNameThenARenameSetsBothNames) {
    NakamaUserInfo info(auth, client);
    // No sign-in comes before this call. The account read obtains the session itself, which is why
    // the session can be dereferenced below.
    std::shared_ptr<UserInfo> view = Await(info.GetUserInfo());
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->userName.empty());
    EXPECT_EQ(view->userId, auth->Session()->userId);
    EXPECT_EQ(Account(auth).displayName, view->userName);

    // User names are unique on the server, so a fixed name would already be taken on a second run
    // against the same data.
    const std::string name = Unique("Ann");
    int called = 0;
    std::optional<Response> renamed = Await(info.UpdateDisplayName(name, [&] { ++called; }));
    ASSERT_TRUE(renamed && !renamed->apiResponseException);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Account(auth).userName, name);
    EXPECT_EQ(Account(auth).displayName, name);

    // A name the server refuses comes back with its message; the callback does not run.
    std::optional<Response> refused = Await(info.UpdateDisplayName("", [&] { ++called; }));
    ASSERT_TRUE(refused && refused->apiResponseException);
    EXPECT_FALSE(refused->apiResponseException->message.empty());
    EXPECT_EQ(called, 1);
}

TEST_F(RealServer, StorageReadsEmptyTextForAMissingObjectAndBackWhatWasWritten) {
    NakamaStorage storage(auth, client);
    EXPECT_EQ(Await(storage.ReadObject("UserInfo", "com.orvane.solitaire")), "");
    EXPECT_TRUE(Await(storage.WriteObjects("UserInfo", "com.orvane.solitaire", R"({"hint":2,"undo":1})",
                                           READ_PERM::OWNER_READ)));
    const std::string back = Await(storage.ReadObject("UserInfo", "com.orvane.solitaire"));
    EXPECT_EQ(nlohmann::json::parse(back), nlohmann::json::parse(R"({"hint":2,"undo":1})"));  // spacing is the server's
    // Owned by this account only: another device reads nothing there.
    NakamaStorage other(NewDevice(), client);
    EXPECT_EQ(Await(other.ReadObject("UserInfo", "com.orvane.solitaire")), "");
}

TEST_F(RealServer, AWonGamesThreePushesStartedTogetherLoseNoChange) {
    // Has to come before the pushes: UserData is given neither the authentication nor the client,
    // and reaches the server through the statistics service set up here.
    Solitaire::Scripts::User_Profile::UseServerStatistics(auth, client);
    UserData data;
    // Each push reads the one stored record, changes it and writes it back. None is awaited, so if
    // they overlapped, a later write could wipe out an earlier change. The queue runs them one
    // after another, and the checks below find all three counters.
    data.PushScore(LeaderboardId::solitaire_best_score_classic, 1);
    data.PushScore(LeaderboardId::solitaire_most_play, 1);
    data.PushScore(LeaderboardId::solitaire_most_win, 1);
    ASSERT_TRUE(Until([] { return StatsService::Current().queue().Idle(); }, 20.0));
    StatsRecord r = Await(data.ReadData());
    EXPECT_EQ(r.win_classic, 1);
    EXPECT_EQ(r.played, 1);
    EXPECT_EQ(r.win, 1);
    // Every push also adds one hint and one undo, so a new record goes 0, 1, 2, 3 for both.
    EXPECT_EQ(r.hint, 3);
    EXPECT_EQ(r.undo, 3);
    EXPECT_EQ(r.lose, 0);
}

TEST_F(RealServer, AReportHasSubScoreZeroAndAListingOfTwentyGivesTheFewThereAre) {
    const std::string board = "solitaire_best_score_stage";  // only this case writes here
    // Deliberately out of order, so that the 12, 9, 5 expected below has to come from ranking and
    // not from the order of arrival.
    std::vector<std::int64_t> scores = {5, 12, 9};
    for (std::int64_t s : scores) {
        // A board holds one record per player, so three scores need three devices to give three
        // rows.
        auto player = NewDevice();
        EXPECT_TRUE(Await(NakamaScore(player, client).ReportHightScore(board, s)));
    }
    // This case has not signed in with the fixture's own device yet; IsSessionValid does that and
    // yields the session whose token the raw listing needs.
    auto listed = Await(client.ClientGame()->ListLeaderboardRecords(Await(auth->IsSessionValid())->token, board, 20));
    ASSERT_TRUE(listed.Ok());
    for (const auto& rec : *listed.value) EXPECT_TRUE(rec.subscore.empty() || rec.subscore == "0") << rec.subscore;

    std::optional<std::vector<CoreGame::UserLeaderboard>> rows = Await(NakamaScore(auth, client).GetHighScore(board, 20));
    ASSERT_TRUE(rows);
    // The exact count relies on a board that starts empty. Records left by an earlier run on the
    // same server data would add rows and shift the ranks.
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0].score, "12");
    EXPECT_EQ((*rows)[1].score, "9");
    EXPECT_EQ((*rows)[2].score, "5");
    EXPECT_EQ((*rows)[0].rank, "1");
    EXPECT_FALSE((*rows)[0].name.empty());
    EXPECT_FALSE((*rows)[0].userid.empty());

    // A board the server does not have fails the listing.
    auto missing = NakamaScore(auth, client).GetHighScore("no_such_board", 20);
    // Await would go on to read the result, so the failing task is finished and examined directly.
    ASSERT_TRUE(Finish(missing, 10.0));
    EXPECT_TRUE(missing.Failed());
}

}  // namespace
