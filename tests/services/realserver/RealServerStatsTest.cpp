// The play statistics against the real game server, with a loopback relay of our own between the
// game and the server that refuses, holds, cuts and errs replies, and the server and its database
// stopped and started in the middle (scripts/game-server's control script). Each case ends with
// the server's own record and boards compared to what was played: nothing lost, nothing doubled.
// Without a server every case is skipped; without the control script the cases that stop it are.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/store/FileWriter.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "services/server/NakamaAuthentication.h"
#include "services/server/NakamaClient.h"
#include "services/server/NakamaUserInfo.h"
#include "services/server/ServerStatsBackend.h"
#include "services/server/StatsService.h"
#include "services/server/UserData.h"
#include "tests/engine/net/NetFixture.h"
#include "tests/engine/store/TempDir.h"
#include "tests/relay/LoopbackRelay.h"

using namespace Script::KestrinModule::Scripts;
using namespace Solitaire::Scripts::User_Profile;
using testsupport::LoopbackRelay;
using Act = testsupport::LoopbackRelay::Act;
using Record = Solitaire::Scripts::User_Profile::UserInfo;

namespace {

constexpr const char* kBoards[] = {"solitaire_most_win", "solitaire_most_play", "solitaire_best_score_classic",
                                   "solitaire_best_score_day", "solitaire_best_score_stage"};

// What the server holds for one device: its record and its rows on the five boards.
struct ServerView {
    std::optional<Record> record;
    std::map<std::string, std::int64_t> boards;
};

class RealServerStats : public NetFixture {
public:
    void SetUp() override {
        const char* host = std::getenv("GAME_SERVER_HOST");
        const char* port = std::getenv("GAME_SERVER_PORT");
        if (!host || !port) GTEST_SKIP() << "no game server (run through scripts/game-server)";
        serverPort = std::atoi(port);
        relay.emplace(serverPort);
        // The game talks to the relay; short time-outs keep a held reply's case quick.
        settings.LoadText(nlohmann::json{{"server_scheme", "http"},
                                         {"server_host", "127.0.0.1"},
                                         {"server_port", relay->port()},
                                         {"server_key", "defaultkey"},
                                         {"server_timeout_seconds", 3.0}}
                              .dump());
        engine::Settings::SetCurrent(&settings);
        engine::Prefs::SetCurrent(&prefs);
        previousDataDir = engine::Files::DataDir();
        engine::Files::SetDataDir(dataDir.path());
    }
    void TearDown() override {
        engine::Settings::SetCurrent(nullptr);
        engine::Prefs::SetCurrent(nullptr);
        if (!previousDataDir.empty()) engine::Files::SetDataDir(previousDataDir);
    }

    // The game's start: the client, the device sign-in object and the statistics on the server.
    void Start() {
        client = NakamaClient();
        client.Excute(ServerInfo::FromSettings());
        auth = std::make_shared<NakamaAuthentication>(client);
        UseServerStatistics(auth, client);
    }
    std::string DeviceId() const { return testsupport::TempDir::Read(dataDir / "device_id"); }
    bool Idle() { return StatsService::Current().queue().Idle(); }
    std::size_t Waiting() { return StatsService::Current().Waiting().size(); }
    // Frames until the queue has nothing running and `waiting` steps kept.
    bool Settled(std::size_t waiting, double seconds = 20.0) {
        return Until([&] { return Idle() && Waiting() == waiting; }, seconds);
    }
    template <class T>
    T Await(engine::Task<T> task, double seconds = 20.0) {
        EXPECT_TRUE(Finish(task, seconds));
        return task.Result();
    }
    // A call of the game that the server answers: what waited runs after it.
    void AnotherCall() {
        NakamaUserInfo account(auth, client);
        EXPECT_TRUE(Await(account.GetUserInfo()));
    }
    // What a player's next calls do once the server is back: each answered one runs what waits. A
    // server just started may fail its first calls, so a few are made.
    bool DeliveredAfterCalls() {
        for (int call = 0; call < 5; ++call) {
            NakamaUserInfo account(auth, client);
            auto read = account.GetUserInfo();
            Finish(read, 20.0);
            if (Settled(0, 5.0)) return true;
        }
        return false;
    }
    // The server's record and boards for the device, read past the relay.
    // The server itself, past the relay.
    engine::net::ServerConfig Direct() const {
        engine::net::ServerConfig c;
        c.scheme = "http";
        c.host = "127.0.0.1";
        c.port = serverPort;
        c.serverKey = "defaultkey";
        return c;
    }
    ServerView Look(const std::string& deviceId) {
        engine::net::GameServerClient direct(Direct());
        ServerView view;
        auto signIn = Await(direct.AuthenticateDevice(deviceId, {}, false));
        if (!signIn.Ok()) return view;
        const engine::net::ServerSession s = *signIn.value;
        std::vector<engine::net::StorageObjectId> ids(1);
        ids[0] = {"UserInfo", "com.orvane.solitaire", s.userId};
        auto read = Await(direct.ReadStorageObjects(s.token, ids));
        if (read.Ok() && !read.value->empty()) view.record = Record::FromJson(read.value->front().value);
        for (const char* board : kBoards) {
            auto rows = Await(direct.ListLeaderboardRecords(s.token, board, 100));
            if (!rows.Ok()) continue;
            for (const auto& r : *rows.value)
                if (r.ownerId == s.userId) view.boards[board] = std::stoll(r.score);
        }
        return view;
    }
    // Runs the control script scripts/game-server exported; false without one.
    static bool Control(const char* what) {
        const char* script = std::getenv("GAME_SERVER_CONTROL");
        if (!script) return false;
        const int status = std::system((std::string("\"") + script + "\" " + what + " >/dev/null").c_str());
        return status == 0;
    }
    static bool CanControl() { return std::getenv("GAME_SERVER_CONTROL") != nullptr; }

    engine::Settings settings;
    engine::Prefs prefs;
    testsupport::TempDir dataDir;
    std::filesystem::path previousDataDir;
    int serverPort = 0;
    std::optional<LoopbackRelay> relay;
    NakamaClient client;
    std::shared_ptr<NakamaAuthentication> auth;
    UserData data;
};

void PushAWonClassicGame(UserData& data) {
    data.PushScore(LeaderboardId::solitaire_best_score_classic, 1);
    data.PushScore(LeaderboardId::solitaire_most_play, 1);
    data.PushScore(LeaderboardId::solitaire_most_win, 1);
}

}  // namespace

TEST_F(RealServerStats, AGameWonWhileTheServerIsStoppedCountsOnceWhenItIsBack) {
    if (!CanControl()) GTEST_SKIP() << "no control script (run through scripts/game-server run)";
    Start();
    AnotherCall();  // the account exists, with no record yet
    ASSERT_TRUE(Control("stop-server"));
    PushAWonClassicGame(data);
    const bool kept = Settled(3);
    const bool back = Control("start-server");
    ASSERT_TRUE(kept) << "the three pushes of the win were not kept";
    ASSERT_TRUE(back);
    // Nothing was sent while it was away, and the steps are in the data folder.
    EXPECT_EQ(relay->Answered("PUT /v2/storage"), 0);
    EXPECT_NE(testsupport::TempDir::Read(dataDir / StatsService::kJournalFile).find("push"), std::string::npos);

    ASSERT_TRUE(DeliveredAfterCalls());
    const ServerView view = Look(DeviceId());
    ASSERT_TRUE(view.record);
    EXPECT_EQ(view.record->win_classic, 1);
    EXPECT_EQ(view.record->played, 1);
    EXPECT_EQ(view.record->win, 1);
    EXPECT_EQ(view.record->hint, 3);
    EXPECT_EQ(view.record->undo, 3);
    EXPECT_EQ(view.boards, (std::map<std::string, std::int64_t>{
                               {"solitaire_best_score_classic", 1}, {"solitaire_most_play", 1}, {"solitaire_most_win", 1}}));
    EXPECT_EQ(relay->Answered("PUT /v2/storage"), 3);
}

TEST_F(RealServerStats, PostgreSqlStoppedMidPushThenStartedAgainCountsThePushOnce) {
    if (!CanControl()) GTEST_SKIP() << "no control script (run through scripts/game-server run)";
    Start();
    data.PushScore(LeaderboardId::solitaire_most_play, 1);
    ASSERT_TRUE(Settled(0));
    // The next push has read the record; its write waits at the relay while the database stops.
    relay->Next("PUT /v2/storage", Act::Hold);
    auto push = data.PushScore(LeaderboardId::solitaire_most_win, 1);
    ASSERT_TRUE(Until([&] { return relay->Held() == 1; }, 20.0));
    const bool stopped = Control("stop-db");
    relay->ReleaseHeld();
    ASSERT_TRUE(Finish(push, 20.0));
    const bool started = Control("start-db");
    ASSERT_TRUE(stopped && started);
    EXPECT_EQ(push.Result().outcome, StepOutcome::Later);  // the server answered 500: not stored
    EXPECT_EQ(Waiting(), 1u);

    // The database is back: the kept push runs first, then the next one.
    ASSERT_TRUE(DeliveredAfterCalls());
    data.PushScore(LeaderboardId::solitaire_most_play, 1);
    ASSERT_TRUE(Settled(0));
    const ServerView view = Look(DeviceId());
    ASSERT_TRUE(view.record);
    EXPECT_EQ(view.record->played, 2);
    EXPECT_EQ(view.record->win, 1);
    EXPECT_EQ(view.record->hint, 3);
    EXPECT_EQ(view.boards.at("solitaire_most_win"), 1);
    EXPECT_EQ(view.boards.at("solitaire_most_play"), 2);
}

// The server stores the write and its reply is lost: the retry finds the record it sent and sends
// nothing again (the record read back is compared with the one written).
TEST_F(RealServerStats, AWritesReplyCutAfterTheServerStoredItCountsOnce) {
    Start();
    relay->Next("PUT /v2/storage", Act::Cut);
    auto push = data.PushScore(LeaderboardId::solitaire_most_win, 1);
    ASSERT_TRUE(Finish(push, 20.0));
    EXPECT_EQ(push.Result().outcome, StepOutcome::Later);
    ASSERT_TRUE(Look(DeviceId()).record);
    EXPECT_EQ(Look(DeviceId()).record->win, 1) << "the server stored it";

    AnotherCall();
    ASSERT_TRUE(Settled(0));
    const ServerView view = Look(DeviceId());
    EXPECT_EQ(view.record->win, 1);
    EXPECT_EQ(view.record->hint, 1);
    EXPECT_EQ(view.boards, (std::map<std::string, std::int64_t>{{"solitaire_most_win", 1}}));
    EXPECT_EQ(relay->Count("PUT /v2/storage"), 1) << "sent again";

    // A cut reply to a spend, the same.
    relay->Next("PUT /v2/storage", Act::Cut);
    auto spend = data.SpendHint();
    ASSERT_TRUE(Finish(spend, 20.0));
    ASSERT_TRUE(spend.Result().record);
    EXPECT_EQ(spend.Result().record->hint, 0);
    AnotherCall();
    ASSERT_TRUE(Settled(0));
    EXPECT_EQ(Look(DeviceId()).record->hint, 0);
    EXPECT_EQ(relay->Count("PUT /v2/storage"), 2);
}

// kill -9 of a run with three steps kept: the next start delivers them once, in order. The order
// shows in the counts: a hint spent from 0 stays 0, then the win adds one hint and one undo, then
// the undo spent takes that one back. Any other order ends elsewhere.
TEST_F(RealServerStats, ThreeStepsKeptAtAKillAreDeliveredOnceInOrderAtTheNextStart) {
    relay->Refuse();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The killed run, as the game keeps its files: through the writer thread.
        ::close(ready[0]);
        engine::App run;
        engine::FileWriter writer;
        engine::Prefs runPrefs(dataDir / engine::Prefs::kFileName);
        runPrefs.SetWriter(&writer);
        engine::Prefs::SetCurrent(&runPrefs);
        Start();
        data.SpendHint();
        data.PushScore(LeaderboardId::solitaire_most_win, 1);
        data.SpendUndo();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!(Idle() && Waiting() == 3) && std::chrono::steady_clock::now() < end) {
            run.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        writer.Flush();
        const char done = Idle() && Waiting() == 3 ? 'y' : 'n';
        (void)::write(ready[1], &done, 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    pollfd p{ready[0], POLLIN, 0};
    char answer = 0;
    const bool told = ::poll(&p, 1, 30000) == 1 && ::read(ready[0], &answer, 1) == 1;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(ready[0]);
    ASSERT_TRUE(told && answer == 'y') << "the run did not keep its three steps";
    EXPECT_TRUE(WIFSIGNALED(status));

    // The next start, with the server reachable.
    relay->Open();
    Start();
    ASSERT_TRUE(Settled(0));
    const ServerView view = Look(DeviceId());
    ASSERT_TRUE(view.record);
    EXPECT_EQ(view.record->win, 1);
    EXPECT_EQ(view.record->hint, 1);
    EXPECT_EQ(view.record->undo, 0);
    EXPECT_EQ(view.boards, (std::map<std::string, std::int64_t>{{"solitaire_most_win", 1}}));
    EXPECT_EQ(relay->Answered("PUT /v2/storage"), 3);
}

// Right after a restart the server offers a new account a name it already gave (409): the sign-in
// is tried again and the fresh device's first win is counted.
TEST_F(RealServerStats, AFreshDeviceAfterAServerRestartSignsInAndCountsItsWin) {
    if (!CanControl()) GTEST_SKIP() << "no control script (run through scripts/game-server run)";
    // The server names accounts from a sequence that starts over at each start. The first account
    // made after a start takes the first name (or is refused it, when an earlier run gave it), so
    // after the next start that name is taken for sure.
    ASSERT_TRUE(Control("stop-server"));
    ASSERT_TRUE(Control("start-server"));
    {
        engine::net::GameServerClient direct(Direct());
        Await(direct.AuthenticateDevice("first-after-start-" + std::to_string(std::random_device{}()), {}, true));
    }
    ASSERT_TRUE(Control("stop-server"));
    ASSERT_TRUE(Control("start-server"));
    Start();
    data.PushScore(LeaderboardId::solitaire_most_win, 1);
    ASSERT_TRUE(Settled(0));
    EXPECT_GE(relay->Count("POST /v2/account/authenticate/device"), 2) << "no name was refused";
    const ServerView view = Look(DeviceId());
    ASSERT_TRUE(view.record);
    EXPECT_EQ(view.record->win, 1);
    EXPECT_EQ(view.boards, (std::map<std::string, std::int64_t>{{"solitaire_most_win", 1}}));
}

// The label shows the count the server will hold: a hint spent while the write fails shows as spent
// and is charged once the server answers again.
TEST_F(RealServerStats, AHintChargedWhileTheWriteFailsIsChargedWhenTheServerIsBack) {
    Start();
    data.PushScore(LeaderboardId::solitaire_most_play, 1);
    data.PushScore(LeaderboardId::solitaire_most_win, 1);
    ASSERT_TRUE(Settled(0));
    ASSERT_EQ(Look(DeviceId()).record->hint, 2);

    relay->Next("PUT /v2/storage", Act::Error, 1, 503);
    auto spend = data.SpendHint();
    ASSERT_TRUE(Finish(spend, 20.0));
    EXPECT_EQ(spend.Result().outcome, StepOutcome::Later);
    ASSERT_TRUE(spend.Result().record);
    EXPECT_EQ(spend.Result().record->hint, 1);  // what the label shows
    EXPECT_EQ(Look(DeviceId()).record->hint, 2);
    EXPECT_EQ(Waiting(), 1u);

    AnotherCall();
    ASSERT_TRUE(Settled(0));
    EXPECT_EQ(Look(DeviceId()).record->hint, 1);
    auto read = Await(data.ReadData());
    EXPECT_EQ(read.hint, 1);
}

// A damaged device_id is kept aside and a new one made: the old account and everything it held
// stay on the server, and the copy still holds its id. One that cannot be read is left alone and
// the run plays offline, its steps kept for a run that can sign in.
TEST_F(RealServerStats, ADamagedDeviceIdKeepsItsCopyAndTheOldAccountIsWhole) {
    Start();
    data.PushScore(LeaderboardId::solitaire_best_score_stage, 1);
    ASSERT_TRUE(Settled(0));
    const std::string oldId = DeviceId();

    // Unreadable: no sign-in, the file untouched, the push kept.
    testsupport::TempDir blockedRun;
    const auto blocked = blockedRun / "device_id";
    std::filesystem::copy_file(dataDir / "device_id", blocked);
    engine::Files::SetDataDir(blockedRun.path());
    engine::FileFaultHook previous =
        engine::Files::SetFaultHook([blocked](engine::FileStep step, const std::filesystem::path& p) {
            return step == engine::FileStep::Read && p == blocked ? EACCES : 0;
        });
    const int signIns = relay->Count("POST /v2/account/authenticate/device");
    {
        NakamaClient c;
        c.Excute(ServerInfo::FromSettings());
        StatsService offline;
        offline.SetBackend(std::make_unique<ServerStatsBackend>(std::make_shared<NakamaAuthentication>(c), c),
                           blockedRun / StatsService::kJournalFile);
        auto kept = offline.Change(StatsStep::Push(LeaderboardId::solitaire_most_play, 1));
        ASSERT_TRUE(Finish(kept, 20.0));
        EXPECT_EQ(kept.Result().outcome, StepOutcome::Later);
    }
    engine::Files::SetFaultHook(previous);
    EXPECT_EQ(testsupport::TempDir::Read(blocked), oldId);
    EXPECT_TRUE(testsupport::TempDir::AsideCopies(blocked).empty());
    EXPECT_NE(testsupport::TempDir::Read(blockedRun / StatsService::kJournalFile).find("push"), std::string::npos);
    EXPECT_EQ(relay->Count("POST /v2/account/authenticate/device"), signIns) << "a sign-in under another id";

    // Damaged: a new account for the new id, the old one kept whole and its id in the copy.
    testsupport::TempDir damagedRun;
    engine::Files::SetDataDir(damagedRun.path());
    const std::string damaged = oldId + std::string("\0\x7f", 2);
    testsupport::TempDir::Write(damagedRun / "device_id", damaged);
    Start();
    data.PushScore(LeaderboardId::solitaire_most_win, 1);
    ASSERT_TRUE(Settled(0));
    const auto copies = testsupport::TempDir::AsideCopies(damagedRun / "device_id");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(testsupport::TempDir::Read(copies[0]), damaged);
    const std::string newId = testsupport::TempDir::Read(damagedRun / "device_id");
    EXPECT_NE(newId, oldId);
    EXPECT_EQ(Look(newId).record->win, 1);
    const ServerView old = Look(oldId);
    ASSERT_TRUE(old.record);
    EXPECT_EQ(old.record->win_stage, 1);
    EXPECT_EQ(old.record->played, 0);
    EXPECT_EQ(old.boards, (std::map<std::string, std::int64_t>{{"solitaire_best_score_stage", 1}}));
}
