#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Script::KestrinModule::Scripts {

// A signed-in session: token, the account's ids and its expiry (seconds since the epoch).
struct Session {
    std::string token;
    std::string userId;
    std::string userName;
    std::int64_t expireTime = 0;

    bool HasExpired(std::int64_t now) const { return now >= expireTime; }
};

// The server's error reply; screens show `message` as it stands.
struct ApiResponseException {
    int statusCode = 0;
    int grpcStatusCode = 0;
    std::string message;
};

// A server error reply where the operation fails on it (account read, leaderboards, storage read).
class ServerCallError : public std::runtime_error {
public:
    explicit ServerCallError(ApiResponseException e)
        : std::runtime_error(e.message.empty() ? "server error " + std::to_string(e.statusCode) : e.message),
          error(std::move(e)) {}
    ApiResponseException error;
};

// The result of a sign-in or an account update: the session, or the server's error reply.
struct Response {
    std::shared_ptr<const Session> session;
    std::optional<ApiResponseException> apiResponseException;
};

}  // namespace Script::KestrinModule::Scripts
