#pragma once

// A loopback stand-in for the game server, for what the real one can't be made to do on demand:
// error replies per endpoint, malformed bodies, replies that never come (time-outs) or are held
// back until released, dropped connections, expired tokens. It speaks enough of the REST API for
// the game (sign-ins, account, storage, leaderboards), keeps its data in memory and records every
// request. It binds 127.0.0.1 on a free port and serves from threads of its own; every member is
// safe to call from the test's thread.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fakes {

class FakeGameServer {
public:
    FakeGameServer();
    ~FakeGameServer();  // releases held replies, stops
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    int port() const { return port_; }
    // Settings text that points the game at this server.
    std::string SettingsJson() const;
    // A loopback port with nothing listening (connections are refused).
    static int RefusingPort();

    struct Request {
        std::string method;
        std::string path;  // without the query
        std::string query;
        std::string body;
        std::string authorization;
        std::string Endpoint() const { return method + " " + path; }
    };
    std::vector<Request> Requests() const;
    // Requests whose "METHOD /path" starts with `endpoint`.
    std::vector<Request> Requests(std::string_view endpoint) const;
    int Count(std::string_view endpoint) const;
    void ClearRequests();

    // What an endpoint does instead of its normal reply. `endpoint` is a prefix of "METHOD /path",
    // e.g. "POST /v2/account/authenticate" or "GET /v2/leaderboard/".
    enum class Fault {
        ErrorReply,  // `status` with {"code":..., "message":...}
        Malformed,   // 200 with a body that is not JSON
        NoReply,     // holds the reply until the client gives up (or the fault is cleared)
        Drop,        // closes the connection without a reply
    };
    void SetFault(std::string endpoint, Fault fault, int status = 500, std::string message = "Internal error.");
    void ClearFault(const std::string& endpoint);
    void ClearFaults();

    // Held replies: requests to `endpoint` are recorded at once but answered only when released,
    // oldest first.
    void Hold(std::string endpoint);
    void ReleaseOne();
    void ReleaseAll();  // also stops holding
    int HeldCount() const;
    // Waits (up to `limit`) until `n` requests are held; false when they never were.
    bool WaitHeld(int n, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) const;

    // Lifetime of the session tokens it grants from now on (negative: already expired).
    void SetTokenLifetime(std::chrono::seconds lifetime);
    // Every token granted so far is refused from now on (401 "Auth token invalid").
    void RevokeTokens();

    // Data, by the account's user id.
    std::optional<std::string> StoredValue(const std::string& userId, const std::string& collection,
                                           const std::string& key) const;
    void SetStoredValue(const std::string& userId, const std::string& collection, const std::string& key,
                        std::string value);
    // The user id of the account signed in with `deviceId`, empty when there is none.
    std::string DeviceUser(const std::string& deviceId) const;
    std::string DisplayName(const std::string& userId) const;
    // A record on a board (best, highest first); none when the owner has none.
    std::optional<std::int64_t> Score(const std::string& board, const std::string& userId) const;
    void AddRecord(const std::string& board, const std::string& userId, const std::string& username,
                   std::int64_t score);

    struct State;

private:
    std::unique_ptr<State> state_;
    int port_ = 0;
};

}  // namespace fakes
