#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/server/StatsService.h"
#include "services/server/UserData.h"
#include "tests/engine/store/TempDir.h"
#include "tests/services/ServicesFixture.h"

using namespace Solitaire::Scripts::User_Profile;

namespace {

// An in-memory server whose record has versions, as the game server's storage does; every call
// takes `latency` frames and is recorded in order. Its state outlives the backend (the service owns
// that), so a second service can stand for the next start of the game.
struct FakeServer {
    std::string stored;  // empty: the account has no record yet
    int version = 0;
    int latency = 2;
    bool failReads = false;        // no answer
    bool refuseReads = false;      // a refusal that will not change
    bool failWrites = false;       // no answer, nothing stored
    bool loseWriteReplies = false; // stored, but the answer never comes
    bool refuseWrites = false;
    bool failReports = false;
    std::vector<std::string> calls;  // "read", "write <json>", "report <board> <score>"
    std::vector<std::string> boards;  // reports taken

    std::string Version() const { return "v" + std::to_string(version); }
    UserInfo Record() const { return UserInfo::FromJson(stored.empty() ? "{}" : stored).value(); }
    // A write by someone else than the game (another copy of it on the same account).
    void WriteBehindTheGamesBack(const UserInfo& r) {
        stored = r.ToJson();
        ++version;
    }
};

class FakeStatsBackend : public StatsBackend {
public:
    explicit FakeStatsBackend(std::shared_ptr<FakeServer> s) : s_(std::move(s)) {}

    engine::Task<StoredRecord> ReadRecord() override {
        auto s = s_;
        s->calls.push_back("read");
        co_await engine::Frames{s->latency};
        if (s->failReads) throw StatsReadError("no network");
        if (s->refuseReads) throw StatsReadError("forbidden", true);
        co_return StoredRecord{s->stored, s->stored.empty() ? "" : s->Version()};
    }
    engine::Task<StatsCall> WriteRecord(std::string json, std::string version) override {
        auto s = s_;
        s->calls.push_back("write " + json);
        co_await engine::Frames{s->latency};
        if (s->failWrites) co_return StatsCall::Later;
        if (s->refuseWrites) co_return StatsCall::Refused;
        if (version == "*" ? !s->stored.empty() : !version.empty() && version != s->Version())
            co_return StatsCall::Conflict;
        s->stored = json;
        ++s->version;
        co_return s->loseWriteReplies ? StatsCall::Later : StatsCall::Done;
    }
    engine::Task<StatsCall> ReportScore(std::string board, std::int64_t score) override {
        auto s = s_;
        s->calls.push_back("report " + board + " " + std::to_string(score));
        co_await engine::Frames{s->latency};
        if (s->failReports) co_return StatsCall::Later;
        s->boards.push_back(board + " " + std::to_string(score));
        co_return StatsCall::Done;
    }

private:
    std::shared_ptr<FakeServer> s_;
};

class StatisticsTest : public ServicesFixture {
protected:
    StatisticsTest() { StatsService::Current().SetBackend(std::make_unique<FakeStatsBackend>(fake), Journal()); }
    std::filesystem::path Journal() const { return folder / StatsService::kJournalFile; }
    UserInfo Stored() const { return fake->Record(); }
    bool Idle() { return StatsService::Current().queue().Idle(); }
    std::size_t Waiting() { return StatsService::Current().Waiting().size(); }
    int Writes() const {
        int n = 0;
        for (const auto& c : fake->calls) n += c.rfind("write", 0) == 0;
        return n;
    }
    // The server answers again: what waited runs.
    void ServerBack() {
        fake->failReads = fake->refuseReads = fake->failWrites = false;
        fake->loseWriteReplies = fake->refuseWrites = fake->failReports = false;
        fake->calls.clear();
        StatsService::Current().Retry();
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    }

    testsupport::TempDir folder;
    std::shared_ptr<FakeServer> fake = std::make_shared<FakeServer>();
    UserData data;
};

}  // namespace

TEST(UserInfoRecord, JsonFormAndStrictCounters) {
    UserInfo info;
    info.played = 4;
    info.hint = 2;
    info.score = -1;
    EXPECT_EQ(info.ToJson(),
              R"({"played":4,"day_play":0,"win_classic":0,"win_stage":0,"lose":0,"win":0,"shuffle":0,"undo":0,"hint":2,"score":-1})");
    EXPECT_EQ(UserInfo::FromJson(info.ToJson()), info);

    struct Case {
        const char* text;
        std::optional<int> hint;  // none: not a record at all
    };
    const Case cases[] = {
        {R"({"hint":5,"extra":"x"})", 5},       // unknown members ignored, whatever they hold
        {R"({"undo":1})", 0},                    // missing members stay 0
        {R"({"hint":2147483647})", 2147483647},
        {R"({"hint":-2147483648})", -2147483647 - 1},
        // A counter that is not a 32-bit whole number: not a record of ours.
        {R"({"hint":"5"})", std::nullopt},
        {R"({"undo":1,"win":null})", std::nullopt},
        {R"({"played":{"n":1}})", std::nullopt},
        {R"({"hint":true})", std::nullopt},
        {R"({"hint":4294967296})", std::nullopt},
        {R"({"hint":-2147483649})", std::nullopt},
        {R"({"hint":3.5})", std::nullopt},
        {"[1,2]", std::nullopt},
        {"{\"hint\":", std::nullopt},            // torn text
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        auto r = UserInfo::FromJson(c.text);
        ASSERT_EQ(r.has_value(), c.hint.has_value()) << c.text;
        if (r) {
            EXPECT_EQ(r->hint, *c.hint) << c.text;
        }
    }
}

TEST_F(StatisticsTest, PushesStartedTogetherLoseNoChange) {
    // A won classic game: three pushes at once on a new account.
    data.PushScore(LeaderboardId::solitaire_best_score_classic, 1);
    data.PushScore(LeaderboardId::solitaire_most_play, 1);
    data.PushScore(LeaderboardId::solitaire_most_win, 1);
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    Step(5);  // the reports beside the queue
    const UserInfo r = Stored();
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(r.win_classic, 1);
    EXPECT_EQ(r.played, 1);
    EXPECT_EQ(r.win, 1);
    EXPECT_EQ(r.hint, 3);
    EXPECT_EQ(r.undo, 3);
    EXPECT_EQ(r.lose, 0);
    // Each step's read comes after the previous step's write; each board got its new counter.
    std::vector<std::string> order;
    for (const auto& c : fake->calls)
        if (c.rfind("report", 0) != 0) order.push_back(c.substr(0, 5));
    EXPECT_EQ(order, (std::vector<std::string>{"read", "write", "read", "write", "read", "write"}));
    // The record's versions were named: each write replaced the record its read had seen.
    EXPECT_EQ(fake->version, 3);
    EXPECT_EQ(fake->boards, (std::vector<std::string>{"solitaire_best_score_classic 1", "solitaire_most_play 1",
                                                       "solitaire_most_win 1"}));
}

TEST_F(StatisticsTest, SpendDuringAPushAppliesToWhatThePushStored) {
    UserInfo start;
    start.hint = 0;
    start.undo = 2;
    fake->stored = start.ToJson();
    data.PushScore(LeaderboardId::solitaire_most_play, 1);
    Step();  // the push has read and is still running
    auto spent = data.SpendHint();
    auto undo = data.SpendUndo();
    ASSERT_TRUE(StepUntil([&] { return spent.IsDone() && undo.IsDone(); }));
    EXPECT_EQ(spent.Result().outcome, StepOutcome::Done);
    EXPECT_EQ(spent.Result().record->hint, 0);  // 0 + 1 from the push, less the one spent
    EXPECT_EQ(spent.Result().record->played, 1);
    EXPECT_EQ(undo.Result().record->undo, 2);   // 2 + 1 - 1
    EXPECT_EQ(Stored().hint, 0);
    EXPECT_EQ(Stored().undo, 2);

    // A spend with nothing left stays at 0.
    auto again = data.SpendHint();
    ASSERT_TRUE(StepUntil([&] { return again.IsDone(); }));
    EXPECT_EQ(again.Result().record->hint, 0);
}

TEST_F(StatisticsTest, PushWithNoneCountsALossOnly) {
    data.PushScore(LeaderboardId::none, 1);
    data.PushScore(static_cast<LeaderboardId>(42), 1);  // out of range: treated as none
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    UserInfo expected;
    expected.lose = 2;
    EXPECT_EQ(Stored(), expected);
    for (const auto& c : fake->calls) EXPECT_NE(c.rfind("report", 0), 0u) << c;
}

// A push whose read fails changes, reports and writes nothing, and is not thrown away: it waits,
// with every later change behind it, and runs in order once the server answers.
TEST_F(StatisticsTest, AFailedReadKeepsTheStepsInOrderUntilTheServerAnswers) {
    UserInfo start;
    start.hint = 0;
    fake->stored = start.ToJson();
    fake->failReads = true;
    auto push = data.PushScore(LeaderboardId::solitaire_most_win, 1);
    auto spend = data.SpendHint();
    auto read = data.ReadData();
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(push.Result().outcome, StepOutcome::Later);
    EXPECT_EQ(spend.Result().outcome, StepOutcome::Later);
    EXPECT_FALSE(spend.Result().record);  // nothing was read to count from
    EXPECT_TRUE(read.Failed());           // never a record the server will not hold
    EXPECT_EQ(fake->stored, start.ToJson());
    for (const auto& c : fake->calls) EXPECT_EQ(c, "read");
    EXPECT_EQ(Waiting(), 2u);

    // A later step tries them first, and waits behind them while the server is still away.
    auto later = data.PushScore(LeaderboardId::solitaire_most_play, 1);
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(later.Result().outcome, StepOutcome::Later);
    EXPECT_EQ(Waiting(), 3u);

    // In order: +1 hint, then one spent (from 1, not from 0), then +1: hint 1.
    ServerBack();
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(Stored().win, 1);
    EXPECT_EQ(Stored().played, 1);
    EXPECT_EQ(Stored().hint, 1);
    EXPECT_EQ(Stored().undo, 2);
    EXPECT_EQ(fake->boards, (std::vector<std::string>{"solitaire_most_win 1", "solitaire_most_play 1"}));
}

// What the server refuses for good, and a record that is not ours, are dropped (logged), never
// written over; the queue goes on.
TEST_F(StatisticsTest, ARefusalOrARecordNotOursDropsTheStepAndTheQueueMovesOn) {
    struct Case {
        const char* name;
        std::string stored;
        bool refuseReads;
        bool refuseWrites;
    };
    const Case cases[] = {
        {"read refused", R"({"hint":4})", true, false},
        {"write refused", R"({"hint":4})", false, true},
        {"torn record", R"({"hint":)", false, false},
        {"counter not a number", R"({"win":"7","hint":2})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *fake = FakeServer{};
        fake->stored = c.stored;
        fake->refuseReads = c.refuseReads;
        fake->refuseWrites = c.refuseWrites;
        auto push = data.PushScore(LeaderboardId::solitaire_most_win, 1);
        auto spoilt = data.ReadData();
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));
        EXPECT_EQ(push.Result().outcome, StepOutcome::Dropped);
        EXPECT_EQ(spoilt.Failed(), !c.refuseWrites);  // a refused write leaves a record that reads
        EXPECT_EQ(fake->stored, c.stored);
        EXPECT_EQ(Waiting(), 0u);
        EXPECT_TRUE(fake->boards.empty());
    }
    EXPECT_GE(LogCount("dropped"), 4);

    *fake = FakeServer{};
    auto fresh = data.ReadData();
    ASSERT_TRUE(StepUntil([&] { return fresh.IsDone(); }));
    EXPECT_EQ(fresh.Result(), UserInfo{});
}

// A write whose answer never came is checked against the record read back before it is sent again:
// stored once, whether or not the first one got through.
TEST_F(StatisticsTest, AWriteWhoseAnswerWasLostCountsOnce) {
    for (const bool reachedTheServer : {true, false}) {
        SCOPED_TRACE(reachedTheServer ? "stored, answer lost" : "not stored");
        *fake = FakeServer{};
        UserInfo start;
        start.win = 4;
        fake->stored = start.ToJson();
        fake->loseWriteReplies = reachedTheServer;
        fake->failWrites = !reachedTheServer;
        auto push = data.PushScore(LeaderboardId::solitaire_most_win, 1);
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));
        EXPECT_EQ(push.Result().outcome, StepOutcome::Later);
        ASSERT_TRUE(push.Result().record);
        EXPECT_EQ(push.Result().record->win, 5);  // what the server will hold
        EXPECT_EQ(Stored().win, reachedTheServer ? 5 : 4);

        ServerBack();
        EXPECT_EQ(Waiting(), 0u);
        EXPECT_EQ(Stored().win, 5);
        EXPECT_EQ(Stored().hint, 1);
        EXPECT_EQ(Writes(), reachedTheServer ? 0 : 1);  // after the server came back
        EXPECT_EQ(fake->boards, (std::vector<std::string>{"solitaire_most_win 5"}));
    }
}

// The record changed by someone else between a step's read and its write: the write is refused by
// its version and the step is made afresh on what is stored, so neither change is lost.
TEST_F(StatisticsTest, ARecordChangedMeanwhileIsChangedAfresh) {
    UserInfo start;
    start.hint = 3;
    fake->stored = start.ToJson();
    auto spend = data.SpendHint();
    ASSERT_TRUE(StepUntil([&] { return Writes() == 1; }));  // read, and the write on its way
    UserInfo other = start;
    other.win = 7;
    fake->WriteBehindTheGamesBack(other);
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(spend.Result().outcome, StepOutcome::Done);
    EXPECT_EQ(Stored().win, 7);
    EXPECT_EQ(Stored().hint, 2);
    EXPECT_EQ(Writes(), 2);

    // A lost write meets another change too: made afresh, not sent over it.
    fake->loseWriteReplies = true;
    auto push = data.PushScore(LeaderboardId::solitaire_most_play, 1);
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    ASSERT_EQ(push.Result().outcome, StepOutcome::Later);
    UserInfo meanwhile = Stored();
    meanwhile.win = 8;
    meanwhile.played = 0;  // as if the lost write had been undone
    fake->WriteBehindTheGamesBack(meanwhile);
    ServerBack();
    EXPECT_EQ(Stored().win, 8);
    EXPECT_EQ(Stored().played, 1);
}

// A board report that fails waits on its own: the record is whole, later changes go, and the report
// is sent again with the next catch-up.
TEST_F(StatisticsTest, AReportThatFailsWaitsWithoutHoldingTheRecord) {
    fake->failReports = true;
    auto push = data.PushScore(LeaderboardId::solitaire_most_win, 1);
    auto spend = data.SpendUndo();
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(push.Result().outcome, StepOutcome::Done);
    EXPECT_EQ(spend.Result().outcome, StepOutcome::Done);
    EXPECT_EQ(Stored().win, 1);
    EXPECT_EQ(Stored().undo, 0);
    ASSERT_EQ(Waiting(), 1u);
    EXPECT_TRUE(StatsService::Current().Waiting()[0].stored);
    EXPECT_TRUE(fake->boards.empty());

    ServerBack();
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(fake->boards, (std::vector<std::string>{"solitaire_most_win 1"}));
    EXPECT_EQ(Writes(), 0);
}

// The waiting steps live in the data folder: the next start (a service of its own, from a copy of
// the file taken without any quit) delivers them once, in order; a damaged file is kept aside and
// an unreadable one left as it is.
TEST_F(StatisticsTest, WaitingStepsSurviveAnAbruptEndAndRunOnceInOrderAtTheNextStart) {
    fake->failReads = true;
    data.SpendHint();
    data.PushScore(LeaderboardId::solitaire_best_score_stage, 1);
    data.SpendHint();
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    ASSERT_EQ(Waiting(), 3u);
    testsupport::TempDir next;
    std::filesystem::copy_file(Journal(), next / StatsService::kJournalFile);

    // The next run: this service is never told; the server answers again.
    StatsService started;
    fake->failReads = false;
    fake->calls.clear();
    started.SetBackend(std::make_unique<FakeStatsBackend>(fake), next / StatsService::kJournalFile);
    ASSERT_TRUE(StepUntil([&] { return started.queue().Idle(); }));
    EXPECT_TRUE(started.Waiting().empty());
    EXPECT_EQ(Stored().hint, 0);  // spent from 0, then +1, then spent
    EXPECT_EQ(Stored().win_stage, 1);
    EXPECT_EQ(Writes(), 3);
    EXPECT_EQ(fake->boards, (std::vector<std::string>{"solitaire_best_score_stage 1"}));
    // The file says so too: nothing is delivered twice at the start after.
    StatsService third;
    third.SetBackend(std::make_unique<FakeStatsBackend>(fake), next / StatsService::kJournalFile);
    EXPECT_TRUE(third.Waiting().empty());

    // Damaged: kept aside, the queue starts empty and writes a good file again.
    testsupport::TempDir damaged;
    const std::filesystem::path file = damaged / StatsService::kJournalFile;
    for (const char* bytes : {"{\"steps\":[{\"kind\":", "\x01\x02binary", "[]"}) {
        testsupport::TempDir::Write(file, bytes);
        StatsService s;
        s.SetBackend(std::make_unique<FakeStatsBackend>(fake), file);
        EXPECT_TRUE(s.Waiting().empty()) << bytes;
        EXPECT_FALSE(std::filesystem::exists(file)) << bytes;
    }
    EXPECT_EQ(testsupport::TempDir::AsideCopies(file).size(), 3u);
    // A step of another shape is dropped alone; the others run.
    testsupport::TempDir::Write(file, R"({"format":1,"steps":[{"kind":"hint"},{"kind":"jump"},{"kind":"push","board":2,"score":1}]})");
    StatsService some;
    some.SetBackend(std::make_unique<FakeStatsBackend>(fake), file);
    ASSERT_EQ(some.Waiting().size(), 2u);
    EXPECT_EQ(some.Waiting()[1].board, LeaderboardId::solitaire_most_play);
    ASSERT_TRUE(StepUntil([&] { return some.queue().Idle(); }));

    // Unreadable: never written over, the steps of this run kept in memory.
    if (::geteuid() != 0) {
        testsupport::TempDir::Write(file, R"({"format":1,"steps":[{"kind":"undo"}]})");
        std::filesystem::permissions(file, std::filesystem::perms::none);
        StatsService blocked;
        blocked.SetBackend(std::make_unique<FakeStatsBackend>(fake), file);
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(testsupport::TempDir::Read(file), R"({"format":1,"steps":[{"kind":"undo"}]})");
    }
}

TEST_F(StatisticsTest, PlainReadSeesTheWriteStartedBeforeIt) {
    UserInfo written;
    written.hint = 7;
    data.WriteData(written);
    auto read = data.ReadData();
    ASSERT_TRUE(StepUntil([&] { return read.IsDone(); }));
    EXPECT_EQ(read.Result().hint, 7);
}

TEST_F(StatisticsTest, CountersDoNotWrapAtTheTop) {
    UserInfo start;
    start.win = std::numeric_limits<std::int32_t>::max();
    start.hint = std::numeric_limits<std::int32_t>::max();
    fake->stored = start.ToJson();
    data.PushScore(LeaderboardId::solitaire_most_win, 1);
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_EQ(Stored().win, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Stored().hint, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Stored().undo, 1);
}

TEST_F(ServicesFixture, LocalStatisticsStartAtZeroAndPersist) {
    UserData data;
    auto first = data.ReadData();
    ASSERT_TRUE(StepUntil([&] { return first.IsDone(); }));
    EXPECT_EQ(first.Result(), UserInfo{});

    auto spent = data.SpendUndo();
    data.PushScore(LeaderboardId::solitaire_best_score_stage, 1);
    ASSERT_TRUE(StepUntil([&] { return StatsService::Current().queue().Idle(); }));
    EXPECT_EQ(spent.Result().record->undo, 0);  // never below zero
    const auto stored = UserInfo::FromJson(prefs.GetString(LocalStatsBackend::kRecordKey)).value();
    EXPECT_EQ(stored.undo, 1);
    EXPECT_EQ(stored.hint, 1);
    EXPECT_EQ(stored.win_stage, 1);
}
