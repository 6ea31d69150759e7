#pragma once

// The game server's REST API (sign-ins, account, storage objects, leaderboards) over HttpClient.
// Every call resumes on the frame loop. A server error reply comes back as a value
// (`ServerResult::error`); a call that got no usable reply (no network, time-out, a reply body that
// is not the expected JSON) fails its task with ServerUnreachable or ServerProtocolError.
// ServerFailure sorts all of these into the few kinds the game tells apart.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"
#include "engine/net/HttpClient.h"

namespace engine::net {

struct ServerConfig {
    std::string scheme = "https";
    std::string host;
    int port = 7350;
    std::string serverKey;  // the client key the server asks of this game
    double timeoutSeconds = 10.0;

    std::string BaseUrl() const;  // scheme://host:port
};

// A host that is this machine (localhost, 127.x, ::1).
bool IsLoopbackHost(std::string_view host);

// Why a call did not get what it asked for, in the kinds the game tells apart: what it tells the
// player, and whether the call is worth making again later.
enum class ServerFailure {
    NoAnswer,     // nothing listening, unknown host, the connection cut before the reply was whole
    Timeout,      // no reply in time
    Tls,          // no secure connection could be made (handshake, certificate)
    ServerFault,  // the server answered 5xx: it is there but could not serve
    Refused,      // the server answered 4xx: it said no (wrong key, expired session, a bad request)
};
// A few words for a log line: "no answer", "timed out", "no secure connection", "server error",
// "refused".
const char* Describe(ServerFailure failure);
// True for every kind but Refused: the same call may succeed later, unchanged.
bool IsTransient(ServerFailure failure);

// No usable reply: no network, refused, timed out, no secure connection.
class ServerUnreachable : public std::runtime_error {
public:
    explicit ServerUnreachable(const std::string& what, ServerFailure kind = ServerFailure::NoAnswer)
        : std::runtime_error(what), kind(kind) {}
    ServerFailure kind;
};
// A reply that is not what the server sends (a body that is not the expected JSON).
class ServerProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server's error reply.
struct ServerError {
    int httpStatus = 0;
    int grpcCode = 0;
    std::string message;
};

// ServerFault for a 5xx reply, Refused for any other.
ServerFailure Classify(const ServerError& error);
// What a failed call's error stands for: the kind a ServerUnreachable carries, NoAnswer for a reply
// that was not the server's (ServerProtocolError); none for an error that is not the network's.
std::optional<ServerFailure> Classify(const std::exception& error);

template <class T>
struct ServerResult {
    std::optional<T> value;
    std::optional<ServerError> error;
    bool Ok() const { return !error.has_value(); }
};

// A session as the server grants it; the ids and the expiry come from the token's payload.
struct ServerSession {
    std::string token;
    std::string refreshToken;
    std::string userId;
    std::string userName;
    std::int64_t expireTime = 0;  // Unix seconds
    bool created = false;         // this sign-in made the account

    bool HasExpired(std::int64_t nowSeconds) const { return nowSeconds >= expireTime; }
    // Reads uid, usn and exp from a session token's payload; none when it is not such a token.
    static std::optional<ServerSession> FromToken(std::string_view token);
};

struct ServerAccount {
    std::string userId;
    std::string userName;
    std::string displayName;
};

struct StorageObjectId {
    std::string collection;
    std::string key;
    std::string userId;  // owner; reads need it even for one's own objects
};

struct StorageObject {
    std::string collection;
    std::string key;
    std::string userId;
    std::string value;  // JSON text
    std::string version;
};

struct StorageWrite {
    std::string collection;
    std::string key;
    std::string value;  // must be a JSON object's text
    int permissionRead = 1;
    int permissionWrite = 1;
    // Empty: written whatever is stored. "*": only when no object is stored yet. Any other: only
    // over the stored object of that version (the server refuses it otherwise, 400 "version check
    // failed").
    std::string version;
};

struct StorageAck {
    std::string collection;
    std::string key;
    std::string version;
    std::string userId;
};

// One record as the server gives it: the numbers stay the server's decimal texts.
struct LeaderboardRecord {
    std::string leaderboardId;
    std::string ownerId;
    std::string username;
    std::string score;
    std::string subscore;
    std::string rank;
};

struct Empty {};

// The readers of the server's replies, one for each kind of call, apart from the sending. Each
// gives the value or the server's error reply, and throws ServerUnreachable (no reply) or
// ServerProtocolError (a body that is not the expected JSON) as the call's task fails with them.
ServerResult<ServerSession> ReadSessionReply(const HttpResponse& reply);
ServerResult<ServerAccount> ReadAccountReply(const HttpResponse& reply);
ServerResult<Empty> ReadEmptyReply(const HttpResponse& reply);
ServerResult<std::vector<StorageObject>> ReadStorageObjectsReply(const HttpResponse& reply);
ServerResult<std::vector<StorageAck>> ReadStorageAcksReply(const HttpResponse& reply);
ServerResult<std::vector<LeaderboardRecord>> ReadRecordsReply(const HttpResponse& reply);
ServerResult<std::optional<LeaderboardRecord>> ReadRecordReply(const HttpResponse& reply);

class GameServerClient {
public:
    // Sends nothing; `http` defaults to the running App's client.
    explicit GameServerClient(ServerConfig config, HttpClient* http = nullptr);

    const ServerConfig& config() const { return config_; }
    // Told, on the frame loop, whenever a call of this client got an answer from the server (any
    // reply but a 5xx): what waited for the server may try again. Null stops it.
    void SetAnswerListener(std::function<void()> listener);

    // Sign-ins (server key). An empty `username` lets the server choose one for a new account.
    Task<ServerResult<ServerSession>> AuthenticateDevice(std::string id, std::string username = {}, bool create = true);
    Task<ServerResult<ServerSession>> AuthenticateEmail(std::string email, std::string password,
                                                        std::string username = {}, bool create = false);
    Task<ServerResult<ServerSession>> AuthenticateCustom(std::string id, std::string username = {}, bool create = true);

    // Bearer calls: `token` is a session token.
    Task<ServerResult<ServerAccount>> GetAccount(std::string token);
    // Fields left none stay as they are.
    Task<ServerResult<Empty>> UpdateAccount(std::string token, std::optional<std::string> username,
                                            std::optional<std::string> displayName);
    // Missing objects are left out of the result.
    Task<ServerResult<std::vector<StorageObject>>> ReadStorageObjects(std::string token, std::vector<StorageObjectId> ids);
    Task<ServerResult<std::vector<StorageAck>>> WriteStorageObjects(std::string token, std::vector<StorageWrite> objects);
    // The board's top `limit` records in board order.
    Task<ServerResult<std::vector<LeaderboardRecord>>> ListLeaderboardRecords(std::string token, std::string leaderboardId,
                                                                              int limit);
    // Writes the caller's record with the board's own operator; the record as stored, none when
    // the reply carried none.
    Task<ServerResult<std::optional<LeaderboardRecord>>> WriteLeaderboardRecord(std::string token,
                                                                                std::string leaderboardId,
                                                                                std::int64_t score,
                                                                                std::int64_t subscore = 0);

private:
    ServerConfig config_;
    HttpClient* http_;
    std::shared_ptr<std::function<void()>> answered_ = std::make_shared<std::function<void()>>();
};

}  // namespace engine::net
