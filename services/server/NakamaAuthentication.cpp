#include "services/server/NakamaAuthentication.h"

#include <optional>
#include <random>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/os/Clock.h"
#include "engine/os/Os.h"
#include "engine/store/Files.h"
#include "services/server/CoreConstans.h"

namespace Script::KestrinModule::Scripts {

// The session is replaced whole and never edited in place, so a caller still holding the previous
// pointer keeps a matching token and expiry.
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
// Inside the task, so that a missing client fails the task rather than throwing at the caller. The
// state by reference: GCC 12 destroys a shared_ptr held by a co_await expression's temporaries
// twice, so callers hold it.
engine::Task<Response> SignInNow(const std::shared_ptr<State>& state,
                                 std::function<SignInCall(engine::net::GameServerClient&)> call, TypeAuthen kind,
                                 std::function<void()> save) {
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

engine::Task<Response> SignIn(std::shared_ptr<State> state, std::function<SignInCall(engine::net::GameServerClient&)> call,
                              TypeAuthen kind, std::function<void()> save) {
    Response r = co_await SignInNow(state, std::move(call), kind, std::move(save));
    co_return r;
}

// A new device's account is named by the server, which refuses (409) a name it gave before: its
// name generator starts over when it restarts, so every account made since its first start is a
// name it may offer again. Each refused try moves it on by one name, so it is asked a few times;
// then the sign-in asks for a name of the same kind (ten random letters) itself.
constexpr int kServerNamedTries = 3;
constexpr int kOwnNamedTries = 2;

std::string RandomUserName() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    std::uniform_int_distribution<int> pick(0, 51);
    std::string name;
    for (int i = 0; i < 10; ++i) name += letters[pick(random)];
    return name;
}

bool NameTaken(const Response& r) { return r.apiResponseException && r.apiResponseException->statusCode == 409; }

engine::Task<Response> DeviceSignInNow(const std::shared_ptr<State>& state) {
    if (state->deviceId.empty()) {
        std::optional<std::string> id = engine::os::DeviceUniqueIdentifier(engine::Files::DataDir());
        // Never a new id in place of one that could not be read: that would be another account.
        if (!id) throw std::runtime_error("the device id cannot be read: no device sign-in this run");
        state->deviceId = *id;
    }
    const std::string id = state->deviceId;
    Response r;
    for (int attempt = 0; attempt < kServerNamedTries + kOwnNamedTries; ++attempt) {
        const std::string username = attempt < kServerNamedTries ? std::string() : RandomUserName();
        auto call = [id, username](engine::net::GameServerClient& c) { return c.AuthenticateDevice(id, username, true); };
        r = co_await SignInNow(state, call, TypeAuthen::device, [] { CoreGame::CoreConstans::SaveDeviceSignIn(); });
        if (!NameTaken(r)) co_return r;
        engine::Log::Info("device sign-in: the server refused the new account's name (" +
                          r.apiResponseException->message + "); trying again");
    }
    engine::Log::Warning("device sign-in: every name for the new account was refused (409 " +
                         r.apiResponseException->message + ")");
    co_return r;
}

engine::Task<Response> DeviceSignIn(std::shared_ptr<State> state) {
    Response r = co_await DeviceSignInNow(state);
    co_return r;
}

engine::Task<std::shared_ptr<const Scripts::Session>> Revalidate(std::shared_ptr<State> state) {
    if (state->session && !state->session->HasExpired(engine::Clock::UnixSeconds())) co_return state->session;
    Response r = co_await DeviceSignInNow(state);
    co_return r.session;
}

}  // namespace

NakamaAuthentication::NakamaAuthentication(const NakamaClient& client) : state_(std::make_shared<State>()) {
    // The pointer is copied once here. If Excute later builds another client, this object goes on
    // using the one it got.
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
// Takes effect at the next device sign-in. Setting an empty id makes that sign-in fetch the
// device's own id again.
void NakamaAuthentication::SetDeviceIdForTest(std::string id) { state_->deviceId = std::move(id); }

}  // namespace Script::KestrinModule::Scripts
