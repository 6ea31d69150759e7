/*
 * Plays the account server on the device, with a single stored name as its only changing state.
 * Sign-in and a successful rename return the same kind of session, built afresh from preferences,
 * so a rename shows in the very next response.
 */
#include "services/server/AccountBackend.h"

#include <limits>

#include "engine/store/Prefs.h"

namespace Script::KestrinModule::Scripts {

namespace {
bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }
}  // namespace

Response LocalAccountBackend::SessionResponse() const {
    auto session = std::make_shared<Session>();
    session->token = "local";
    session->userId = kUserId;
    session->userName = engine::Prefs::Current().GetString(kNameKey, kDefaultName);
    // The largest value, so no comparison with the current time finds this session expired.
    session->expireTime = std::numeric_limits<std::int64_t>::max();
    return Response{std::move(session), std::nullopt};
}

engine::Task<Response> LocalAccountBackend::AuthenticateDevice() {
    co_await engine::NextFrame{};
    co_return SessionResponse();
}

engine::Task<std::optional<Account>> LocalAccountBackend::GetAccount() {
    co_await engine::NextFrame{};
    const std::string name = engine::Prefs::Current().GetString(kNameKey, kDefaultName);
    // One name is stored, and it serves as both user name and display name.
    co_return Account{kUserId, name, name};
}

engine::Task<std::optional<Response>> LocalAccountBackend::UpdateAccount(std::string userName, std::string displayName) {
    co_await engine::NextFrame{};
    // Text of only spaces, tabs or line breaks counts as empty; nothing is written then.
    if (Blank(userName) || Blank(displayName))
        co_return Response{nullptr, ApiResponseException{400, 3, "Username is required."}};
    engine::Prefs& prefs = engine::Prefs::Current();
    prefs.SetString(kNameKey, userName);
    prefs.Save();
    co_return SessionResponse();
}

}  // namespace Script::KestrinModule::Scripts
