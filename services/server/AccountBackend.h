#pragma once

#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "services/server/Response.h"

namespace Script::KestrinModule::Scripts {

// The account as the server keeps it.
struct Account {
    std::string userId;
    std::string userName;
    std::string displayName;
};

// The device account on the game server. The server client implements it (sessions revalidated by
// a device sign-in); the local stand-in below keeps one account on the device.
class AccountBackend {
public:
    virtual ~AccountBackend() = default;
    // Signs the device in; the response carries the session or the server's error.
    virtual engine::Task<Response> AuthenticateDevice() = 0;
    // The account, or none when there is no session and the device cannot sign in again. Fails on
    // any other failure (a server error reply included).
    virtual engine::Task<std::optional<Account>> GetAccount() = 0;
    // Sets user name and display name; none without a session, else the response.
    virtual engine::Task<std::optional<Response>> UpdateAccount(std::string userName, std::string displayName) = 0;
};

// Stand-in: one account kept in preferences ("LOCAL_ACCOUNT_NAME"), named "Player" until renamed.
// Like the server it refuses an empty name. Each call resumes one frame later.
class LocalAccountBackend : public AccountBackend {
public:
    static constexpr const char* kNameKey = "LOCAL_ACCOUNT_NAME";
    static constexpr const char* kDefaultName = "Player";
    static constexpr const char* kUserId = "local-device-account";

    engine::Task<Response> AuthenticateDevice() override;
    engine::Task<std::optional<Account>> GetAccount() override;
    engine::Task<std::optional<Response>> UpdateAccount(std::string userName, std::string displayName) override;

private:
    Response SessionResponse() const;
};

}  // namespace Script::KestrinModule::Scripts
