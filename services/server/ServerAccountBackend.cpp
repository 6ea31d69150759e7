/*
 * Reads and updates the account on the game server. GetAccount and UpdateAccount pass copies of
 * the sign-in and client pointers to coroutines, so a request can finish after the backend is
 * gone. Both give none without a session, but an error reply throws from Get and comes back as a
 * value from Update.
 */
#include "services/server/ServerAccountBackend.h"

#include <stdexcept>

namespace Script::KestrinModule::Scripts {

namespace {

using Client = std::shared_ptr<engine::net::GameServerClient>;
using Auth = std::shared_ptr<NakamaAuthentication>;

engine::Task<std::optional<Account>> Get(Auth auth, Client client) {
    std::shared_ptr<const Session> session = co_await auth->IsSessionValid();
    // The session is null when the server answered the renewing device sign-in with an error; a
    // sign-in that got no usable reply has already thrown above.
    if (!session) co_return std::nullopt;
    if (!client) throw std::runtime_error("no game-server client");
    auto result = co_await client->GetAccount(session->token);
    if (!result.Ok()) throw ServerCallError({result.error->httpStatus, result.error->grpcCode, result.error->message});
    // Filled by position, so the order here has to follow the fields of Account.
    co_return Account{result.value->userId, result.value->userName, result.value->displayName};
}

engine::Task<std::optional<Response>> Update(Auth auth, Client client, std::string userName, std::string displayName) {
    std::shared_ptr<const Session> session = co_await auth->IsSessionValid();
    if (!session) co_return std::nullopt;
    if (!client) throw std::runtime_error("no game-server client");
    auto result = co_await client->UpdateAccount(session->token, userName, displayName);
    if (!result.Ok())
        co_return Response{nullptr, ApiResponseException{result.error->httpStatus, result.error->grpcCode,
                                                         result.error->message}};
    // This is the session the request was sent with; its userName is not changed by the update.
    co_return Response{session, std::nullopt};
}

}  // namespace

ServerAccountBackend::ServerAccountBackend(std::shared_ptr<NakamaAuthentication> authentication,
                                           const NakamaClient& client)
    : authentication_(std::move(authentication)), client_(client.ClientGame()) {}

// Uses the client held by the sign-in object, not client_.
engine::Task<Response> ServerAccountBackend::AuthenticateDevice() { return authentication_->AuthenticateDeviceAsync(); }

engine::Task<std::optional<Account>> ServerAccountBackend::GetAccount() { return Get(authentication_, client_); }

engine::Task<std::optional<Response>> ServerAccountBackend::UpdateAccount(std::string userName,
                                                                          std::string displayName) {
    return Update(authentication_, client_, std::move(userName), std::move(displayName));
}

}  // namespace Script::KestrinModule::Scripts
