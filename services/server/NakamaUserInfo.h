#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "services/server/AccountBackend.h"
#include "services/server/Response.h"

namespace Script::KestrinModule::Scripts {

class NakamaAuthentication;
class NakamaClient;

// The account view: what the screens show of the account.
struct UserInfo {
    std::string userName;
    std::string displayName;
    std::string userId;
    bool userUnderAge = false;
};

// The account service. The view is made at the first read and reused: every read fills and
// returns the same object.
class NakamaUserInfo {
public:
    explicit NakamaUserInfo(std::shared_ptr<AccountBackend> backend);
    // The account on the game server under `nakamaAuthen`'s sign-in.
    NakamaUserInfo(std::shared_ptr<NakamaAuthentication> nakamaAuthen, const NakamaClient& client);

    // The account view, or null when the device is not signed in and cannot sign in again. Every
    // read also sets the account's display name to its user name. Fails when the read failed.
    engine::Task<std::shared_ptr<UserInfo>> GetUserInfo();
    // Sets user name and display name to `displayName`; on success runs `callback` (when given).
    // None without a session; a refused name comes back as a Response carrying the error, without
    // the callback.
    engine::Task<std::optional<Response>> UpdateDisplayName(std::string displayName,
                                                            std::function<void()> callback = nullptr);

    // The view as last read (null before the first read).
    const std::shared_ptr<UserInfo>& user() const { return user_; }
    AccountBackend& backend() const { return *backend_; }

private:
    std::shared_ptr<AccountBackend> backend_;
    std::shared_ptr<UserInfo> user_;
};

}  // namespace Script::KestrinModule::Scripts
