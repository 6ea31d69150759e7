#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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

// The result of a sign-in or an account update: the session, or the server's error reply.
struct Response {
    std::shared_ptr<const Session> session;
    std::optional<ApiResponseException> apiResponseException;
};

}  // namespace Script::KestrinModule::Scripts
