// The game-server services and the statistics queue against the loopback fake: what a real server
// can't be made to do on demand (error replies, malformed bodies, dropped connections, time-outs,
// refused connections, expired tokens, held replies).

#include <string>
#include <vector>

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
#include "tests/fakes/FakeGameServer.h"

using namespace Script::KestrinModule::Scripts;
using fakes::FakeGameServer;
using Solitaire::Scripts::User_Profile::LeaderboardId;
using Solitaire::Scripts::User_Profile::StatsService;
using Solitaire::Scripts::User_Profile::StepOutcome;
using Solitaire::Scripts::User_Profile::UserData;
using StatsRecord = Solitaire::Scripts::User_Profile::UserInfo;
using Fault = FakeGameServer::Fault;

namespace {

constexpr const char* kDevice = "device-under-test-1";

class ServerServices : public NetFixture {
public:
    ServerServices() {
        engine::Prefs::SetCurrent(&prefs);
        engine::Settings::SetCurrent(&settings);
        previousDataDir = engine::Files::DataDir();
        engine::Files::SetDataDir(dataDir.path());
        logId = engine::Log::Subscribe([this](engine::LogLevel, std::string_view t) { log.emplace_back(t); });
        PointAt(fake.port());
    }
    ~ServerServices() override {
        engine::Clock::SetNow(std::nullopt);
        engine::Log::Unsubscribe(logId);
        engine::Files::SetDataDir(previousDataDir);
        engine::Settings::SetCurrent(nullptr);
        engine::Prefs::SetCurrent(nullptr);
    }
    // A client and the device sign-in for the server on `port`, with short time-outs.
    void PointAt(int port) {
        settings.LoadText(nlohmann::json{{"server_scheme", "http"}, {"server_host", "127.0.0.1"}, {"server_port", port},
                                         {"server_key", "defaultkey"}, {"server_timeout_seconds", 0.5}}
                              .dump());
        client = NakamaClient();
        client.Excute(ServerInfo::FromSettings());
        auth = std::make_shared<NakamaAuthentication>(client);
        auth->SetDeviceIdForTest(kDevice);
        Solitaire::Scripts::User_Profile::UseServerStatistics(auth, client);
    }
    // The game's clock two hours on: every token the fake grants has expired for the client (the
    // fake itself goes by the real clock and still takes them).
    void LaterThanEveryToken() { engine::Clock::SetNow(std::chrono::system_clock::now() + std::chrono::hours(2)); }
    template <class T>
    T Await(engine::Task<T> task) {
        EXPECT_TRUE(Finish(task));
        return task.Result();
    }
    bool QueueIdle() {
        return Until([] { return StatsService::Current().queue().Idle(); });
    }
    std::string UserId() { return fake.DeviceUser(kDevice); }
    std::optional<StatsRecord> Stored() {
        auto v = fake.StoredValue(UserId(), "UserInfo", "com.orvane.solitaire");
        return v ? StatsRecord::FromJson(*v) : std::nullopt;
    }
    void Store(const StatsRecord& r) { fake.SetStoredValue(UserId(), "UserInfo", "com.orvane.solitaire", r.ToJson()); }
    int Logged(std::string_view part) const {
        int n = 0;
        for (const auto& l : log) n += l.find(part) != std::string::npos;
        return n;
    }

    FakeGameServer fake;
    engine::Prefs prefs;
    engine::Settings settings;
    testsupport::TempDir dataDir;
    std::filesystem::path previousDataDir;
    NakamaClient client;
    std::shared_ptr<NakamaAuthentication> auth;
    std::vector<std::string> log;
    int logId = 0;
};

TEST_F(ServerServices, AnExpiredSessionSignsTheDeviceInAgainBeforeEachCall) {
    ASSERT_TRUE(Await(auth->AuthenticateDeviceAsync()).session);
    CoreGame::CoreConstans::SaveUserData("emma", "emma@example.com", "", TypeAuthen::email);
    LaterThanEveryToken();

    NakamaStorage storage(auth, client);
    EXPECT_EQ(Await(storage.ReadObject("UserInfo", "k")), "");
    EXPECT_TRUE(Await(storage.WriteObjects("UserInfo", "k", "{}", READ_PERM::OWNER_READ)));
    EXPECT_EQ(fake.Count("POST /v2/account/authenticate/device"), 3);
    const auto all = fake.Requests();
    for (size_t i = 1; i < all.size(); ++i)  // each data call comes right after its sign-in
        if (!all[i].path.starts_with("/v2/account/authenticate")) {
            EXPECT_EQ(all[i - 1].path, "/v2/account/authenticate/device") << all[i].path;
        }
    // The player's saved e-mail sign-in outlives the renewals.
    EXPECT_EQ(prefs.GetInt(CoreGame::CoreConstans::LOGIN_TYPE), static_cast<int>(TypeAuthen::email));
    EXPECT_EQ(prefs.GetString(CoreGame::CoreConstans::LOGIN_USER), "emma");
    EXPECT_EQ(prefs.GetString(CoreGame::CoreConstans::LOGIN_EMAIL), "emma@example.com");
}

// A new device's name taken (409, the server's generator starting over after a restart): the
// server is asked to pick again a few times, then the game picks a random name itself; a server
// that refuses every one is logged and leaves the sign-in without a session.
TEST_F(ServerServices, ANewDevicesNameTakenIsTriedAgainThenLogged) {
    fake.SetFault("POST /v2/account/authenticate/device", Fault::ErrorReply, 409, "Username is already in use.");
    Response refused = Await(auth->AuthenticateDeviceAsync());
    ASSERT_TRUE(refused.apiResponseException);
    EXPECT_EQ(refused.apiResponseException->statusCode, 409);
    EXPECT_FALSE(refused.session);
    const auto tries = fake.Requests("POST /v2/account/authenticate/device");
    ASSERT_EQ(tries.size(), 5u);
    for (size_t i = 0; i < tries.size(); ++i)
        EXPECT_EQ(tries[i].query.find("username=") != std::string::npos, i >= 3) << tries[i].query;
    EXPECT_EQ(Logged("every name for the new account was refused"), 1);
}

TEST_F(ServerServices, WithoutASessionEachServiceGivesItsNoneValue) {
    fake.SetFault("POST /v2/account/authenticate", Fault::ErrorReply, 403, "User account banned.");
    NakamaUserInfo info(auth, client);
    EXPECT_EQ(Await(info.GetUserInfo()), nullptr);
    int called = 0;
    EXPECT_FALSE(Await(info.UpdateDisplayName("Ann", [&] { ++called; })));
    EXPECT_FALSE(Await(NakamaScore(auth, client).GetHighScore("solitaire_most_win", 20)));
    EXPECT_FALSE(Await(NakamaScore(auth, client).ReportHightScore("solitaire_most_win", 3)));
    EXPECT_FALSE(Await(NakamaStorage(auth, client).WriteObjects("UserInfo", "k", "{}", READ_PERM::OWNER_READ)));
    EXPECT_EQ(Logged("->>>>>"), 1);
    auto read = NakamaStorage(auth, client).ReadObject("UserInfo", "k");
    ASSERT_TRUE(Finish(read));
    EXPECT_TRUE(read.Failed());  // never the empty text of a missing object
    EXPECT_EQ(Logged("->>>>>"), 2);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(auth->typeAuthen(), TypeAuthen::none);
    for (const auto& r : fake.Requests()) EXPECT_TRUE(r.path.starts_with("/v2/account/authenticate")) << r.path;
}

TEST_F(ServerServices, AnAccountReadSendsTheReadThenTheNameAsBothNames) {
    NakamaUserInfo info(auth, client);
    auto view = Await(info.GetUserInfo());
    ASSERT_TRUE(view);
    const auto update = fake.Requests("PUT /v2/account");
    ASSERT_EQ(update.size(), 1u);
    const auto body = nlohmann::json::parse(update[0].body);
    EXPECT_EQ(body["username"], view->userName);
    EXPECT_EQ(body["display_name"], view->userName);
    EXPECT_EQ(fake.Count("GET /v2/account"), 1);
    EXPECT_EQ(Await(info.GetUserInfo()), view);  // one view, filled again

    // A read answered with an error fails; a refused rename is a value carrying the message.
    fake.SetFault("GET /v2/account", Fault::ErrorReply, 500, "Error retrieving user account.");
    auto failed = info.GetUserInfo();
    ASSERT_TRUE(Finish(failed));
    EXPECT_TRUE(failed.Failed());
    fake.SetFault("PUT /v2/account", Fault::ErrorReply, 400, "Username is already in use.");
    auto refused = Await(info.UpdateDisplayName("Taken"));
    ASSERT_TRUE(refused && refused->apiResponseException);
    EXPECT_EQ(refused->apiResponseException->message, "Username is already in use.");
}

// Every fault on the statistics' way leaves the stored record whole. What the server could not
// take (no answer, a time-out, a 5xx, a sign-in that failed) waits and arrives once the server
// answers again, once; what it refused for good is dropped. Nothing is counted twice.
TEST_F(ServerServices, EveryFaultLeavesTheRecordWholeAndWhatWaitsArrivesOnce) {
    enum class Then { Kept, Dropped, ReportDropped };
    struct Case {
        const char* name;
        const char* endpoint;  // empty: no fault on the fake, the server is unreachable instead
        Fault fault;
        int status;
        Then then;
    };
    const Case cases[] = {
        {"read error reply", "POST /v2/storage", Fault::ErrorReply, 500, Then::Kept},
        {"read malformed", "POST /v2/storage", Fault::Malformed, 200, Then::Kept},
        {"read dropped", "POST /v2/storage", Fault::Drop, 200, Then::Kept},
        {"read timed out", "POST /v2/storage", Fault::NoReply, 200, Then::Kept},
        {"read refused", "POST /v2/storage", Fault::ErrorReply, 400, Then::Dropped},
        {"write refused", "PUT /v2/storage", Fault::ErrorReply, 400, Then::Dropped},
        {"write error reply", "PUT /v2/storage", Fault::ErrorReply, 503, Then::Kept},
        {"write timed out", "PUT /v2/storage", Fault::NoReply, 200, Then::Kept},
        {"sign-in error reply", "POST /v2/account/authenticate", Fault::ErrorReply, 500, Then::Kept},
        {"sign-in refused", "POST /v2/account/authenticate", Fault::ErrorReply, 401, Then::Kept},
        {"sign-in malformed", "POST /v2/account/authenticate", Fault::Malformed, 200, Then::Kept},
        {"report refused", "POST /v2/leaderboard/", Fault::ErrorReply, 404, Then::ReportDropped},
        {"nothing listening", "", Fault::ErrorReply, 0, Then::Kept},
    };
    ASSERT_TRUE(Await(auth->AuthenticateDeviceAsync()).session);
    StatsRecord start;
    start.win = 4;
    start.hint = 2;
    UserData data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(start);
        fake.ClearFaults();
        LaterThanEveryToken();  // each call signs in, so sign-in faults count
        PointAt(*c.endpoint ? fake.port() : FakeGameServer::RefusingPort());  // no session yet
        if (*c.endpoint) fake.SetFault(c.endpoint, c.fault, c.status, "Nope.");
        auto push = data.PushScore(LeaderboardId::solitaire_most_win, 1);
        auto spend = data.SpendHint();
        ASSERT_TRUE(QueueIdle());
        if (c.then != Then::ReportDropped) {
            EXPECT_EQ(Stored(), start);
        }
        EXPECT_EQ(StatsService::Current().Waiting().size(), c.then == Then::Kept ? 2u : 0u);
        EXPECT_EQ(spend.Result().outcome, c.then == Then::Kept      ? StepOutcome::Later
                                          : c.then == Then::Dropped ? StepOutcome::Dropped
                                                                    : StepOutcome::Done);

        // The server answers again: what waited goes first, then the new push.
        fake.ClearFaults();
        engine::Clock::SetNow(std::nullopt);
        PointAt(fake.port());
        data.PushScore(LeaderboardId::solitaire_most_win, 1);
        ASSERT_TRUE(QueueIdle());
        EXPECT_TRUE(StatsService::Current().Waiting().empty());
        const int arrived = c.then == Then::Dropped ? 0 : 1;
        ASSERT_TRUE(Stored());
        EXPECT_EQ(Stored()->win, start.win + arrived + 1);
        EXPECT_EQ(Stored()->hint, start.hint + 1);  // +1 -1 +1, or just +1
        EXPECT_EQ(Stored()->undo, arrived + 1);
        // The board got the new counter (it keeps the best of every case).
        const auto reports = fake.Requests("POST /v2/leaderboard/solitaire_most_win");
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(nlohmann::json::parse(reports.back().body)["score"], std::to_string(Stored()->win));
    }
}

// Held replies show the order: each step's read waits for the write before it.
TEST_F(ServerServices, StepsRunOneAfterAnotherWhateverTheReplyTimes) {
    ASSERT_TRUE(Await(auth->AuthenticateDeviceAsync()).session);
    Store(StatsRecord{});
    fake.ClearRequests();
    fake.Hold("POST /v2/storage");
    UserData data;
    data.PushScore(LeaderboardId::solitaire_best_score_classic, 1);
    data.PushScore(LeaderboardId::solitaire_most_play, 1);
    auto spend = data.SpendHint();
    auto read = data.ReadData();
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(Until([&] { return fake.HeldCount() == 1; })) << "step " << step;
        for (int i = 0; i < 30; ++i) Frame();  // time for a wrongly started second read to show
        EXPECT_EQ(fake.Count("POST /v2/storage"), step + 1);
        fake.ReleaseOne();
        // The write of this step (none for the plain read) comes before the next read.
        if (step < 3) {
            ASSERT_TRUE(Until([&] { return fake.Count("PUT /v2/storage") == step + 1; }));
        }
    }
    ASSERT_TRUE(Finish(read));
    EXPECT_EQ(read.Result().hint, 1);  // two pushes, then one spent
    EXPECT_EQ(read.Result().undo, 2);
    EXPECT_EQ(spend.Result().record->hint, 1);
    std::vector<std::string> storage;
    for (const auto& r : fake.Requests())
        if (r.path == "/v2/storage") storage.push_back(r.method);
    EXPECT_EQ(storage, (std::vector<std::string>{"POST", "PUT", "POST", "PUT", "POST", "PUT", "POST"}));
    fake.ReleaseAll();
    ASSERT_TRUE(Until([&] { return fake.Score("solitaire_most_play", UserId()).has_value(); }));
    EXPECT_EQ(fake.Score("solitaire_best_score_classic", UserId()), 1);
}

}  // namespace
