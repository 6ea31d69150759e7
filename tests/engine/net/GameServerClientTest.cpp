/*
 * Tests the game-server client and the HTTP client beneath it over real loopback connections to a
 * fake server, which records requests and can be told to fail or hold them. A call returns a task
 * that must be brought to its end with Finish before its result is read. The result then carries a
 * value or the server's error, or reading it throws when no usable reply came. Token reading,
 * reply parsing and the loopback check are tested directly, without a server.
 */
#include <nlohmann/json.hpp>

#include "engine/net/GameServerClient.h"
#include "engine/net/HttpClient.h"
#include "tests/engine/net/NetFixture.h"
#include "tests/fakes/FakeGameServer.h"

using namespace engine::net;
using fakes::FakeGameServer;

namespace {

class GameServerClientTest : public NetFixture {
public:
    // Plain HTTP to the fake on this machine. A test that waits for a timeout passes a shorter one
    // than the 5 s default.
    ServerConfig Config(int port, double timeout = 5.0) {
        ServerConfig c;
        c.scheme = "http";
        c.host = "127.0.0.1";
        c.port = port;
        c.serverKey = "defaultkey";
        c.timeoutSeconds = timeout;
        return c;
    }
    // Google Test builds a new fixture for each test, so recorded requests and faults do not carry
    // over.
    FakeGameServer fake;
};

// Builds an unsigned token around a payload, as the server's tokens are laid out.
std::string Token(const std::string& payload) {
    // The URL form of base64, with - and _ as its last two digits.
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned buf = 0;
    int bits = 0;
    for (unsigned char c : payload) {
        buf = (buf << 8) | c;
        // Each byte adds 8 bits, and 6 at a time are taken off the top. "[1]" is 24 bits and gives
        // exactly four digits, "WzFd". At most 12 bits are pending, so older ones may drop off the
        // top of buf.
        for (bits += 8; bits >= 6;) out += t[(buf >> (bits -= 6)) & 63];
    }
    // The 2 or 4 bits left over are filled up with zeros on the right, with no = padding: "a"
    // becomes "YQ".
    if (bits) out += t[(buf << (6 - bits)) & 63];
    return "eyJhbGciOiJIUzI1NiJ9." + out + ".c2ln";
}

TEST(ServerSessionToken, ReadsIdsAndExpiryFromThePayload) {
    auto s = ServerSession::FromToken(Token(R"({"tid":"t","uid":"u-1","usn":"ann","vrs":{"k":"v"},"exp":1798262478})"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->userId, "u-1");
    EXPECT_EQ(s->userName, "ann");
    EXPECT_EQ(s->expireTime, 1798262478);
    EXPECT_FALSE(s->HasExpired(1798262477));
    // The expiry second itself already counts as expired.
    EXPECT_TRUE(s->HasExpired(1798262478));

    // In turn: no parts at all, too few parts, a payload that is no object, an expiry that is not
    // a number, a missing user id, and a payload that is not base64.
    for (const std::string& bad : {std::string(""), std::string("abc"), std::string("a.b"), Token("[1]"),
                                   Token(R"({"uid":"u","exp":"soon"})"), Token(R"({"usn":"x","exp":5})"),
                                   std::string("a.!!!.c")})
        EXPECT_FALSE(ServerSession::FromToken(bad)) << bad;
}

// Numbers come as the server's decimal texts, also those past int64 (an unsigned 64-bit subscore).
TEST(ServerReplies, LeaderboardNumbersStayTheServersDecimalText) {
    HttpResponse reply;
    reply.status = 200;
    // The score is the largest int64 and the subscore the largest uint64. A double would round the
    // latter to 18446744073709551616, so the digits must not pass through floating point. The row
    // also mixes numbers and strings, and both have to come out as text.
    reply.body = R"({"records": [{"owner_id": "u-1", "score": 9223372036854775807, "subscore": 18446744073709551615,
                                  "rank": "3", "username": 7}]})";
    const auto r = ReadRecordsReply(reply);
    ASSERT_TRUE(r.value);
    ASSERT_EQ(r.value->size(), 1u);
    const LeaderboardRecord& row = r.value->front();
    EXPECT_EQ(row.score, "9223372036854775807");
    EXPECT_EQ(row.subscore, "18446744073709551615");
    EXPECT_EQ(row.rank, "3");
    EXPECT_EQ(row.username, "7");
}

TEST(ServerHost, LoopbackHosts) {
    for (const char* h : {"127.0.0.1", "127.1.2.3", "localhost", "::1"}) EXPECT_TRUE(IsLoopbackHost(h)) << h;
    // A matching prefix is not enough: "127.0.0.1.example.com" is an ordinary host name that can
    // resolve to any address.
    for (const char* h : {"", "10.0.0.1", "127.0.0.1.example.com", "example.com", "localhost.evil"})
        EXPECT_FALSE(IsLoopbackHost(h)) << h;
}

TEST_F(GameServerClientTest, SignInThenEveryCallUnderItsToken) {
    GameServerClient client(Config(fake.port()));
    auto first = client.AuthenticateDevice("device-0000000001");
    ASSERT_TRUE(Finish(first));
    ASSERT_TRUE(first.Result().Ok());
    const ServerSession s = *first.Result().value;
    EXPECT_TRUE(s.created);
    EXPECT_EQ(s.userId, fake.DeviceUser("device-0000000001"));
    // The same device id again must find the first account, so created is now false.
    auto again = client.AuthenticateDevice("device-0000000001");
    ASSERT_TRUE(Finish(again));
    EXPECT_FALSE(again.Result().value->created);

    // No session token exists before sign-in, so this request carries Basic authorization and the
    // later ones Bearer.
    auto sign = fake.Requests("POST /v2/account/authenticate/device").front();
    EXPECT_EQ(sign.authorization, "Basic ZGVmYXVsdGtleTo=");
    EXPECT_NE(sign.query.find("create=true"), std::string::npos);

    auto write = client.WriteStorageObjects(s.token, {{"UserInfo", "k", R"({"a":1})", 1, 1, ""}});
    ASSERT_TRUE(Finish(write));
    ASSERT_EQ(write.Result().value->size(), 1u);
    auto read = client.ReadStorageObjects(s.token, {{"UserInfo", "k", s.userId}, {"UserInfo", "missing", s.userId}});
    ASSERT_TRUE(Finish(read));
    ASSERT_EQ(read.Result().value->size(), 1u);  // the missing one is left out
    EXPECT_EQ(read.Result().value->front().value, R"({"a":1})");

    auto report = client.WriteLeaderboardRecord(s.token, "solitaire_most_win", 7);
    ASSERT_TRUE(Finish(report));
    ASSERT_TRUE(report.Result().value->has_value());
    // The score was passed as a number but goes out as decimal text, and the subscore that was
    // left out goes out as "0".
    const auto body = nlohmann::json::parse(fake.Requests("POST /v2/leaderboard/").back().body);
    EXPECT_EQ(body["score"], "7");
    EXPECT_EQ(body["subscore"], "0");
    EXPECT_FALSE(body.contains("operator"));  // the board's own operator decides
    for (const auto& r : fake.Requests())
        if (!r.path.starts_with("/v2/account/authenticate")) {
            EXPECT_EQ(r.authorization, "Bearer " + s.token) << r.path;
        }
}

// What each kind of trouble turns into: an error reply is a value, no usable reply fails the task,
// and each sorts into the kind the game tells apart.
TEST_F(GameServerClientTest, FaultsBecomeErrorValuesOrFailuresOfTheirKind) {
    // ErrorValue means the task succeeds and its result holds the error. With the other two the
    // task fails and Result throws, the exception type telling them apart.
    enum class Outcome { ErrorValue, Unreachable, Protocol };
    struct Case {
        const char* name;
        FakeGameServer::Fault fault;
        int status;
        Outcome outcome;
        ServerFailure kind;
    };
    const Case cases[] = {
        {"error reply", FakeGameServer::Fault::ErrorReply, 503, Outcome::ErrorValue, ServerFailure::ServerFault},
        {"unauthenticated", FakeGameServer::Fault::ErrorReply, 401, Outcome::ErrorValue, ServerFailure::Refused},
        {"malformed body", FakeGameServer::Fault::Malformed, 200, Outcome::Protocol, ServerFailure::NoAnswer},
        {"dropped connection", FakeGameServer::Fault::Drop, 200, Outcome::Unreachable, ServerFailure::NoAnswer},
        {"no reply", FakeGameServer::Fault::NoReply, 200, Outcome::Unreachable, ServerFailure::Timeout},
    };
    // Half a second keeps the "no reply" case short, since that one ends by running into the
    // timeout.
    GameServerClient client(Config(fake.port(), 0.5));
    for (const Case& c : cases) {
        // Drops the previous case's fault, so each case meets just its own.
        fake.ClearFaults();
        fake.SetFault("POST /v2/account/authenticate/device", c.fault, c.status, "Nope.");
        auto call = client.AuthenticateDevice("device-0000000002");
        ASSERT_TRUE(Finish(call)) << c.name;
        if (c.outcome == Outcome::ErrorValue) {
            ASSERT_FALSE(call.Failed()) << c.name;
            ASSERT_TRUE(call.Result().error) << c.name;
            EXPECT_EQ(call.Result().error->httpStatus, c.status) << c.name;
            EXPECT_EQ(call.Result().error->message, "Nope.") << c.name;
            EXPECT_EQ(Classify(*call.Result().error), c.kind) << c.name;
            continue;
        }
        // Asserted before Result is read: if Result did not throw, neither handler would run and
        // the case would pass unchecked.
        ASSERT_TRUE(call.Failed()) << c.name;
        try {
            call.Result();
        } catch (const ServerUnreachable& e) {
            EXPECT_EQ(c.outcome, Outcome::Unreachable) << c.name;
            EXPECT_EQ(Classify(e), c.kind) << c.name;
        } catch (const ServerProtocolError& e) {
            EXPECT_EQ(c.outcome, Outcome::Protocol) << c.name;
            // The kind is coarser than the exception type: a malformed body and a dropped
            // connection throw different types, but both classify as NoAnswer.
            EXPECT_EQ(Classify(e), c.kind) << c.name;
        }
    }
    fake.ClearFaults();

    // Nothing listening, and a secure connection asked of a server that speaks plain HTTP.
    ServerConfig tls = Config(fake.port());
    // The port does listen, but the TLS handshake gets no valid answer from it, which must be told
    // apart from a refused connection.
    tls.scheme = "https";
    const std::pair<ServerConfig, ServerFailure> unreachable[] = {
        {Config(FakeGameServer::RefusingPort()), ServerFailure::NoAnswer},
        {tls, ServerFailure::Tls},
    };
    for (const auto& [config, kind] : unreachable) {
        GameServerClient refused(config);
        auto call = refused.AuthenticateDevice("device-0000000002");
        ASSERT_TRUE(Finish(call));
        ASSERT_TRUE(call.Failed()) << config.BaseUrl();
        try {
            call.Result();
        } catch (const std::exception& e) {
            EXPECT_EQ(Classify(e), kind) << config.BaseUrl() << ": " << e.what();
        }
    }
    // An exception from elsewhere has no kind, so the result is empty instead of a default.
    EXPECT_FALSE(Classify(std::runtime_error("not the network's")));
    EXPECT_FALSE(IsTransient(ServerFailure::Refused));
    EXPECT_TRUE(IsTransient(ServerFailure::ServerFault));
}

TEST_F(GameServerClientTest, ACancelledRequestNeverCallsBack) {
    // Holding the replies keeps both requests open until Cancel has run; otherwise the first could
    // be answered before it is cancelled.
    fake.Hold("GET /healthcheck");
    HttpClient& http = HttpClient::Current();
    HttpRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(fake.port()) + "/healthcheck";
    int calls = 0;
    const auto id = http.Send(r, [&](HttpResponse) { ++calls; });
    int later = 0;
    // The second, uncancelled request shows when replies have come through. Without waiting for
    // it, a count of 0 could just mean that nothing had arrived yet.
    http.Send(r, [&](HttpResponse resp) { later = static_cast<int>(resp.status); });
    ASSERT_TRUE(Until([&] { return fake.HeldCount() == 2; }));
    http.Cancel(id);
    fake.ReleaseAll();
    ASSERT_TRUE(Until([&] { return later != 0; }));
    EXPECT_EQ(later, 200);
    EXPECT_EQ(calls, 0);
    // The cancelled request must leave the count too, not just lose its callback.
    EXPECT_EQ(http.InFlight(), 0u);
}

}  // namespace

// A fake dropped right after it starts must stop: a stop that came before its loop ran used to be
// lost, and the join then waited for ever.
TEST(FakeGameServerLife, StopsWhenDroppedRightAfterStart) {
    // The object is destroyed at the end of each pass, right after its start. The order of the two
    // threads varies, hence the repeats; a lost stop would show as a hang, not as a failed check.
    for (int i = 0; i < 20; ++i) FakeGameServer dropped;
}
