#include "services/server/NakamaAuthentication.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/os/Clock.h"
#include "engine/os/Os.h"
#include "engine/store/Files.h"
#include "services/server/CoreConstans.h"

namespace Script::KestrinModule::Scripts {

struct NakamaAuthentication::State {
    std::shared_ptr<engine::net::GameServerClient> client;
    std::shared_ptr<const Scripts::Session> session;
    TypeAuthen typeAuthen = TypeAuthen::none;
    std::string deviceId;
};

namespace {

using State = NakamaAuthentication::State;
using SignInCall = engine::Task<engine::net::ServerResult<engine::net::ServerSession>>;

const char* KindName(TypeAuthen kind) {
    switch (kind) {
        case TypeAuthen::device: return "device";
        case TypeAuthen::email: return "e-mail";
        case TypeAuthen::custom: return "custom id";
        default: return "none";
    }
}

engine::net::GameServerClient& ClientOf(const State& s) {
    if (!s.client) throw std::runtime_error("no game-server client");
    return *s.client;
}

// Runs a sign-in and applies its result to the shared state; `save` runs after a success.
// Inside the task, so that a missing client fails the task rather than throwing at the caller.
engine::Task<Response> SignIn(std::shared_ptr<State> state, std::function<SignInCall(engine::net::GameServerClient&)> call,
                              TypeAuthen kind, std::function<void()> save) {
    engine::net::ServerResult<engine::net::ServerSession> result = co_await call(ClientOf(*state));
    if (!result.Ok()) {
        state->typeAuthen = TypeAuthen::none;
        co_return Response{nullptr, ApiResponseException{result.error->httpStatus, result.error->grpcCode,
                                                         result.error->message}};
    }
    auto session = std::make_shared<Scripts::Session>();
    session->token = result.value->token;
    session->userId = result.value->userId;
    session->userName = result.value->userName;
    session->expireTime = result.value->expireTime;
    state->session = session;
    state->typeAuthen = kind;
    engine::Log::Info("signed in as " + session->userName + " (" + KindName(kind) + ")");
    if (save) save();
    co_return Response{std::move(session), std::nullopt};
}

engine::Task<Response> DeviceSignIn(std::shared_ptr<State> state) {
    if (state->deviceId.empty()) state->deviceId = engine::os::DeviceUniqueIdentifier(engine::Files::DataDir());
    std::string id = state->deviceId;
    return SignIn(
        std::move(state), [id](engine::net::GameServerClient& c) { return c.AuthenticateDevice(id, {}, true); },
        TypeAuthen::device, [] { CoreGame::CoreConstans::SaveDeviceSignIn(); });
}

engine::Task<std::shared_ptr<const Scripts::Session>> Revalidate(std::shared_ptr<State> state) {
    if (state->session && !state->session->HasExpired(engine::Clock::UnixSeconds())) co_return state->session;
    Response r = co_await DeviceSignIn(state);
    co_return r.session;
}

}  // namespace

NakamaAuthentication::NakamaAuthentication(const NakamaClient& client) : state_(std::make_shared<State>()) {
    state_->client = client.ClientGame();
}

engine::Task<Response> NakamaAuthentication::AuthenticateDeviceAsync() { return DeviceSignIn(state_); }

engine::Task<Response> NakamaAuthentication::AuthenticateWithEmail(std::string email, std::string pw,
                                                                   std::string username, bool create) {
    auto call = [=](engine::net::GameServerClient& c) { return c.AuthenticateEmail(email, pw, username, create); };
    return SignIn(state_, call, TypeAuthen::email, [username, email, pw] {
        CoreGame::CoreConstans::SaveUserData(username, email, pw, TypeAuthen::email);
    });
}

engine::Task<Response> NakamaAuthentication::AuthenticateWithCustomUser(std::string id, std::string username,
                                                                        bool create) {
    auto call = [=](engine::net::GameServerClient& c) { return c.AuthenticateCustom(id, username, create); };
    return SignIn(state_, call, TypeAuthen::custom,
                  [id, username] { CoreGame::CoreConstans::SaveUserData(id, username, TypeAuthen::custom); });
}

engine::Task<std::shared_ptr<const Scripts::Session>> NakamaAuthentication::IsSessionValid() { return Revalidate(state_); }

std::shared_ptr<const Scripts::Session> NakamaAuthentication::Session() const { return state_->session; }
TypeAuthen NakamaAuthentication::typeAuthen() const { return state_->typeAuthen; }
const std::shared_ptr<engine::net::GameServerClient>& NakamaAuthentication::client() const { return state_->client; }
void NakamaAuthentication::SetDeviceIdForTest(std::string id) { state_->deviceId = std::move(id); }

}  // namespace Script::KestrinModule::Scripts
