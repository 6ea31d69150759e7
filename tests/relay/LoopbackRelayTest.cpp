// The relay as the game's client meets it, in front of the fake server: each of its acts gives the
// fault it stands for, and a cut reply leaves the server's change in place.

#include "tests/relay/LoopbackRelay.h"

#include <exception>
#include <optional>

#include "engine/net/GameServerClient.h"
#include "tests/engine/net/NetFixture.h"
#include "tests/fakes/FakeGameServer.h"

using namespace engine::net;
using testsupport::LoopbackRelay;

namespace {

class Relay : public NetFixture {
protected:
    ServerConfig Config() {
        ServerConfig c;
        c.scheme = "http";
        c.host = "127.0.0.1";
        c.port = relay.port();
        c.serverKey = "defaultkey";
        c.timeoutSeconds = 2.0;
        return c;
    }
    // The kind of failure a sign-in met, none when it was answered.
    template <class T>
    std::optional<ServerFailure> FailureOf(engine::Task<T>& call) {
        EXPECT_TRUE(Finish(call));
        try {
            const auto& r = call.Result();
            if (r.error) return Classify(*r.error);
            return std::nullopt;
        } catch (const std::exception& e) {
            return Classify(e);
        }
    }

    fakes::FakeGameServer fake;
    LoopbackRelay relay{fake.port()};
};

}  // namespace

TEST_F(Relay, EachActGivesItsFault) {
    GameServerClient client(Config());
    auto passed = client.AuthenticateDevice("device-0000000003");
    EXPECT_EQ(FailureOf(passed), std::nullopt);
    const std::string token = passed.Result().value->token;

    relay.Next("POST /v2/account/authenticate", LoopbackRelay::Act::Error, 1, 503);
    auto errored = client.AuthenticateDevice("device-0000000003");
    EXPECT_EQ(FailureOf(errored), ServerFailure::ServerFault);
    EXPECT_EQ(fake.Count("POST /v2/account/authenticate"), 1) << "the server saw the error's request";

    // Cut: the write is stored, its answer lost.
    relay.Next("PUT /v2/storage", LoopbackRelay::Act::Cut);
    std::vector<StorageWrite> objects(1);
    objects[0] = {"UserInfo", "k", R"({"a":1})", 1, 1, ""};
    auto cut = client.WriteStorageObjects(token, objects);
    EXPECT_EQ(FailureOf(cut), ServerFailure::NoAnswer);
    EXPECT_EQ(fake.StoredValue(fake.DeviceUser("device-0000000003"), "UserInfo", "k"), R"({"a":1})");
    EXPECT_EQ(relay.Answered("PUT /v2/storage"), 1);

    // Held until released, then answered.
    relay.Next("GET /v2/account", LoopbackRelay::Act::Hold);
    auto held = client.GetAccount(token);
    ASSERT_TRUE(Until([&] { return relay.Held() == 1; }));
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(held.IsDone());
    relay.ReleaseHeld();
    EXPECT_EQ(FailureOf(held), std::nullopt);

    // Refused while closed, served again once open; every other request passed through.
    relay.Refuse();
    auto refused = client.GetAccount(token);
    EXPECT_EQ(FailureOf(refused), ServerFailure::NoAnswer);
    relay.Open();
    auto again = client.GetAccount(token);
    EXPECT_EQ(FailureOf(again), std::nullopt);
    EXPECT_EQ(relay.Count("GET /v2/account"), 2);

    // Everything errs until cleared.
    relay.All(LoopbackRelay::Act::Error, 500);
    auto all = client.GetAccount(token);
    EXPECT_EQ(FailureOf(all), ServerFailure::ServerFault);
    relay.Clear();
    auto cleared = client.GetAccount(token);
    EXPECT_EQ(FailureOf(cleared), std::nullopt);
}
