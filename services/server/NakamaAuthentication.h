#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/net/GameServerClient.h"
#include "services/server/NakamaClient.h"
#include "services/server/Response.h"
#include "services/server/TypeAuthen.h"

namespace Script::KestrinModule::Scripts {

// Sign-ins and the session they give. A server error reply comes back in the Response (no session,
// typeAuthen none, the old session kept, nothing saved); no usable reply at all (no network,
// time-out) fails the task. Copies share one state, so a call outlives the object it was made on.
// A sign-in that succeeds says "signed in as" the account's user name in the log.
class NakamaAuthentication {
public:
    // Takes the holder's client (null before NakamaClient::Excute: every call then fails).
    explicit NakamaAuthentication(const NakamaClient& client);

    // The device's per-install id, create = true; saves the sign-in as the device kind unless an
    // e-mail sign-in is saved (CoreConstans::SaveDeviceSignIn).
    engine::Task<Response> AuthenticateDeviceAsync();
    // create false: only an existing account signs in. Saves user name, e-mail and password.
    engine::Task<Response> AuthenticateWithEmail(std::string email, std::string pw, std::string username, bool create);
    engine::Task<Response> AuthenticateWithCustomUser(std::string id, std::string username, bool create);
    // The session when it has not expired; otherwise a device sign-in on this object, and its
    // session (null after a server error reply). Fails when that sign-in fails.
    engine::Task<std::shared_ptr<const Scripts::Session>> IsSessionValid();

    std::shared_ptr<const Scripts::Session> Session() const;
    TypeAuthen typeAuthen() const;
    const std::shared_ptr<engine::net::GameServerClient>& client() const;

    // Where the device id comes from: the data folder unless a test sets one.
    void SetDeviceIdForTest(std::string id);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace Script::KestrinModule::Scripts
