#pragma once

#include <memory>

#include "services/server/AccountBackend.h"
#include "services/server/NakamaAuthentication.h"
#include "services/server/NakamaClient.h"

namespace Script::KestrinModule::Scripts {

// The account on the game server under the given sign-in; each call first asks IsSessionValid.
class ServerAccountBackend : public AccountBackend {
public:
    ServerAccountBackend(std::shared_ptr<NakamaAuthentication> authentication, const NakamaClient& client);

    engine::Task<Response> AuthenticateDevice() override;
    // A server error reply fails it (ServerCallError).
    engine::Task<std::optional<Account>> GetAccount() override;
    engine::Task<std::optional<Response>> UpdateAccount(std::string userName, std::string displayName) override;

private:
    std::shared_ptr<NakamaAuthentication> authentication_;
    std::shared_ptr<engine::net::GameServerClient> client_;
};

}  // namespace Script::KestrinModule::Scripts
