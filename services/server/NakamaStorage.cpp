/*
 * Stores and fetches text values on the game server, addressed by collection, key and owner. The
 * public methods pass copies of their members to the coroutines Write and Read, which obtain a
 * session and then send a request for a single object. Write logs a failed request and returns
 * false; Read logs and throws, so that a failed read can't be taken for an absent object.
 */
#include "services/server/NakamaStorage.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Script::KestrinModule::Scripts {

namespace {

using Client = std::shared_ptr<engine::net::GameServerClient>;
using Auth = std::shared_ptr<NakamaAuthentication>;

// Each inner brace list is a name and value pair, which makes nlohmann build an object per
// acknowledgement. No acknowledgements give "[]".
std::string AckText(const std::vector<engine::net::StorageAck>& acks) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& a : acks)
        list.push_back({{"collection", a.collection}, {"key", a.key}, {"version", a.version}, {"user_id", a.userId}});
    return list.dump();
}

engine::Task<bool> Write(Auth auth, Client client, std::string collection, std::string key, std::string value,
                         READ_PERM perm) {
    // Awaited outside the try, so an exception from the sign-in leaves the task instead of turning
    // into false. Read awaits it inside its try.
    std::shared_ptr<const Session> session = co_await auth->IsSessionValid();
    std::string failure = "no session";
    if (session && client) {
        try {
            // Built before the co_await: GCC mishandles a braced list inside one.
            std::vector<engine::net::StorageWrite> objects(1);
            // The enum values are the server's own numbers, so PUBLIC_READ is sent as 2. The final
            // 1 is the owner-write permission.
            objects[0] = {collection, key, value, static_cast<int>(perm), 1};
            auto result = co_await client->WriteStorageObjects(session->token, std::move(objects));
            if (result.Ok()) {
                engine::Log::Info("Successfully stored objects: [" + AckText(*result.value) + "]");
                // A successful reply that acknowledges no object still gives false, without an
                // error line in the log.
                co_return !result.value->empty();
            }
            failure = result.error->message;
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    engine::Log::Error("->>>>>" + failure);
    co_return false;
}

engine::Task<std::string> Read(Auth auth, Client client, std::optional<std::string> owner, std::string collection,
                               std::string key) {
    std::string failure = "no session";
    try {
        std::shared_ptr<const Session> session = co_await auth->IsSessionValid();
        if (session && client) {
            // Without an owner the read targets the signed-in account. The id is only known once
            // the session is there, so the choice is made here and not in ReadObject.
            const std::string userId = owner ? *owner : session->userId;
            std::vector<engine::net::StorageObjectId> ids(1);
            ids[0] = {collection, key, userId};
            auto result = co_await client->ReadStorageObjects(session->token, std::move(ids));
            if (result.Ok()) {
                for (const auto& o : *result.value) {
                    // Collection, key and owner must all match what was asked for; other objects
                    // in the reply are skipped and the first match is returned.
                    if (o.collection != collection || o.key != key || o.userId != userId) continue;
                    engine::Log::Info(nlohmann::json{{"collection", o.collection},
                                                     {"key", o.key},
                                                     {"user_id", o.userId},
                                                     {"value", o.value},
                                                     {"version", o.version}}
                                          .dump());
                    co_return o.value;
                }
                // An empty string tells the caller there is no such object; an object whose stored
                // value is empty gives the same result.
                co_return std::string();
            }
            failure = result.error->message;
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    engine::Log::Error("->>>>>" + failure);
    // Thrown after the try block because StorageReadError is itself a std::exception and the
    // handler above would catch it.
    throw StorageReadError(failure);
}

}  // namespace

NakamaStorage::NakamaStorage(std::shared_ptr<NakamaAuthentication> authentication, const NakamaClient& client)
    : authentication_(std::move(authentication)), client_(client.ClientGame()) {}

engine::Task<bool> NakamaStorage::WriteObjects(std::string collection, std::string key, std::string value,
                                               READ_PERM perm) {
    return Write(authentication_, client_, std::move(collection), std::move(key), std::move(value), perm);
}

engine::Task<std::string> NakamaStorage::ReadObject(std::string collection, std::string key) {
    return Read(authentication_, client_, std::nullopt, std::move(collection), std::move(key));
}

engine::Task<std::string> NakamaStorage::ReadObject(std::string userId, std::string collection, std::string key) {
    return Read(authentication_, client_, std::move(userId), std::move(collection), std::move(key));
}

}  // namespace Script::KestrinModule::Scripts
