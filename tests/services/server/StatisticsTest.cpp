#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/server/StatsService.h"
#include "services/server/UserData.h"
#include "tests/services/ServicesFixture.h"

using namespace Solitaire::Scripts::User_Profile;

namespace {

// An in-memory server: every call takes `latency` frames; it records what it was asked, in order.
class FakeStatsBackend : public StatsBackend {
public:
    std::string stored;  // empty: the account has no record yet
    int latency = 2;
    bool failReads = false;
    std::vector<std::string> calls;  // "read", "write <json>", "report <board> <score>"

    engine::Task<std::string> ReadRecord() override {
        calls.push_back("read");
        co_await engine::Frames{latency};
        if (failReads) throw StatsReadError("no network");
        co_return stored;
    }
    engine::Task<bool> WriteRecord(std::string json) override {
        calls.push_back("write " + json);
        co_await engine::Frames{latency};
        stored = json;
        co_return true;
    }
    engine::Task<bool> ReportScore(std::string board, std::int64_t score) override {
        calls.push_back("report " + board + " " + std::to_string(score));
        co_await engine::Frames{latency};
        co_return true;
    }
};

class StatisticsTest : public ServicesFixture {
protected:
    StatisticsTest() {
        auto b = std::make_unique<FakeStatsBackend>();
        fake = b.get();
        StatsService::Current().SetBackend(std::move(b));
    }
    UserInfo Stored() const { return UserInfo::FromJson(fake->stored.empty() ? "{}" : fake->stored).value(); }
    bool Idle() { return StatsService::Current().queue().Idle(); }

    FakeStatsBackend* fake = nullptr;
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
    EXPECT_NE(std::find(fake->calls.begin(), fake->calls.end(), "report solitaire_best_score_classic 1"),
              fake->calls.end());
    EXPECT_NE(std::find(fake->calls.begin(), fake->calls.end(), "report solitaire_most_win 1"), fake->calls.end());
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
    EXPECT_EQ(spent.Result().hint, 0);  // 0 + 1 from the push, less the one spent
    EXPECT_EQ(spent.Result().played, 1);
    EXPECT_EQ(undo.Result().undo, 2);   // 2 + 1 - 1
    EXPECT_EQ(Stored().hint, 0);
    EXPECT_EQ(Stored().undo, 2);

    // A spend with nothing left stays at 0.
    auto again = data.SpendHint();
    ASSERT_TRUE(StepUntil([&] { return again.IsDone(); }));
    EXPECT_EQ(again.Result().hint, 0);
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

TEST_F(StatisticsTest, FailedReadChangesNothingAndTheQueueMovesOn) {
    UserInfo start;
    start.hint = 4;
    fake->stored = start.ToJson();
    fake->failReads = true;
    data.PushScore(LeaderboardId::solitaire_most_win, 1);
    auto read = data.ReadData();
    auto spend = data.SpendHint();
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));
    EXPECT_TRUE(read.Failed());
    EXPECT_TRUE(spend.Failed());
    EXPECT_EQ(fake->stored, start.ToJson());
    for (const auto& c : fake->calls) EXPECT_EQ(c, "read");

    // A torn record, or one whose counters are not numbers, fails the read too; it is never
    // replaced by a fresh one.
    fake->failReads = false;
    for (const char* bad : {R"({"hint":)", R"({"win":"7","hint":2})"}) {
        fake->stored = bad;
        data.PushScore(LeaderboardId::solitaire_most_win, 1);
        auto spoilt = data.ReadData();
        ASSERT_TRUE(StepUntil([&] { return Idle(); }));
        EXPECT_TRUE(spoilt.Failed()) << bad;
        EXPECT_EQ(fake->stored, bad);
    }

    // The queue still serves later steps.
    fake->stored.clear();
    auto fresh = data.ReadData();
    ASSERT_TRUE(StepUntil([&] { return fresh.IsDone(); }));
    EXPECT_EQ(fresh.Result(), UserInfo{});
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
    EXPECT_EQ(spent.Result().undo, 0);  // never below zero
    const auto stored = UserInfo::FromJson(prefs.GetString(LocalStatsBackend::kRecordKey)).value();
    EXPECT_EQ(stored.undo, 1);
    EXPECT_EQ(stored.hint, 1);
    EXPECT_EQ(stored.win_stage, 1);
}
