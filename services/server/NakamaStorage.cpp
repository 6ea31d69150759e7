/*
 * Reads and writes single storage objects on the game server under the signed-in account. The
 * public methods pass their shared services by value to a thin coroutine, which keeps them alive
 * while WriteNow or ReadNow does the work. Both first ask IsSessionValid, which may sign the
 * device in again, and then use that session's token. A write reports a refused or failed storage
 * call in its outcome, while a read throws StorageReadError; an object that does not exist is an
 * empty read, not a failure.
 */
#include "services/server/NakamaStorage.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Script::KestrinModule::Scripts {

namespace {

using Client = std::shared_ptr<engine::net::GameServerClient>;
using Auth = std::shared_ptr<NakamaAuthentication>;

// The acknowledgements as JSON text for the log. No acknowledgement gives [], and as the log line
// adds its own brackets it then shows [[]].
std::string AckText(const std::vector<engine::net::StorageAck>& acks) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& a : acks)
        list.push_back({{"collection", a.collection}, {"key", a.key}, {"version", a.version}, {"user_id", a.userId}});
    return list.dump();
}

// The calls themselves take their services by reference (their callers below hold them): GCC 12
// destroys a shared_ptr held by a co_await expression's temporaries twice.
engine::Task<StorageWriteOutcome> WriteNow(const Auth& auth, const Client& client, std::string collection,
                                           std::string key, std::string value, READ_PERM perm, std::string version) {
    // This await stands before the try, so an exception from the sign-in goes to the awaiting
    // caller; only the storage call's own exceptions become an outcome.
    std::shared_ptr<const Session> session = co_await auth->IsSessionValid();
    StorageWriteOutcome out;
    // Preset for a null session or client. A successful write does not clear it, so the message
    // has a meaning only while stored is false.
    out.message = "no session";
    if (session && client) {
        try {
            // Built before the co_await: GCC mishandles a braced list inside one.
            std::vector<engine::net::StorageWrite> objects(1);
            objects[0] = {collection, key, value, static_cast<int>(perm), 1, version};
            auto result = co_await client->WriteStorageObjects(session->token, std::move(objects));
            if (result.Ok()) {
                engine::Log::Info("Successfully stored objects: [" + AckText(*result.value) + "]");
                // One object is sent, so a good reply should acknowledge one. A good reply with an
                // empty list counts as not stored and returns here, without the error line below.
                out.stored = !result.value->empty();
                if (!out.stored) out.message = "no acknowledgement";
                co_return out;
            }
            out.failure = engine::net::Classify(*result.error);
            // Only an error reply sets the status; VersionConflict relies on it, so a write that
            // failed by exception is not taken for a conflict.
            out.httpStatus = result.error->httpStatus;
            out.message = result.error->message;
        } catch (const std::exception& e) {
            out.failure = engine::net::Classify(e);
            out.message = e.what();
        }
    }
    // Reached by a missing session, an error reply and an exception alike; the good reply has
    // already returned.
    engine::Log::Error("->>>>>" + out.message);
    co_return out;
}

engine::Task<StorageWriteOutcome> Write(Auth auth, Client client, std::string collection, std::string key,
                                        std::string value, READ_PERM perm, std::string version) {
    StorageWriteOutcome out = co_await WriteNow(auth, client, std::move(collection), std::move(key), std::move(value),
                                                perm, std::move(version));
    co_return out;
}

// For callers that need only yes or no: it passes no version, and the reason for a false is found
// in the log alone.
engine::Task<bool> WriteFlag(Auth auth, Client client, std::string collection, std::string key, std::string value,
                             READ_PERM perm) {
    StorageWriteOutcome out =
        co_await WriteNow(auth, client, std::move(collection), std::move(key), std::move(value), perm, {});
    co_return out.stored;
}

engine::Task<StorageObjectRead> ReadNow(const Auth& auth, const Client& client, std::optional<std::string> owner,
                                        std::string collection, std::string key) {
    // These three describe the failure to the caller. Without a session or client the text stays
    // as set here, the kind stays unset and the status 0; an exception replaces text and kind but
    // leaves the status 0.
    std::string failure = "no session";
    std::optional<engine::net::ServerFailure> kind;
    int status = 0;
    try {
        // Inside the try, so a failed sign-in also reaches the caller as a StorageReadError.
        std::shared_ptr<const Session> session = co_await auth->IsSessionValid();
        if (session && client) {
            // The default owner is known only once there is a session, which is why the callers
            // hand down an empty optional instead of an id.
            const std::string userId = owner ? *owner : session->userId;
            std::vector<engine::net::StorageObjectId> ids(1);
            ids[0] = {collection, key, userId};
            auto result = co_await client->ReadStorageObjects(session->token, std::move(ids));
            if (result.Ok()) {
                for (const auto& o : *result.value) {
                    // Only a row matching collection, key and owner is the answer; other rows are
                    // passed over.
                    if (o.collection != collection || o.key != key || o.userId != userId) continue;
                    engine::Log::Info(nlohmann::json{{"collection", o.collection},
                                                     {"key", o.key},
                                                     {"user_id", o.userId},
                                                     {"value", o.value},
                                                     {"version", o.version}}
                                          .dump());
                    co_return StorageObjectRead{o.value, o.version};
                }
                // A good reply without the object: value and version keep their defaults and
                // nothing is thrown, so callers can tell "not there" from "could not be read".
                co_return StorageObjectRead{};
            }
            failure = result.error->message;
            kind = engine::net::Classify(*result.error);
            status = result.error->httpStatus;
        }
    } catch (const std::exception& e) {
        failure = e.what();
        kind = engine::net::Classify(e);
    }
    engine::Log::Error("->>>>>" + failure);
    throw StorageReadError(failure, kind, status);
}

engine::Task<StorageObjectRead> Read(Auth auth, Client client, std::optional<std::string> owner,
                                     std::string collection, std::string key) {
    StorageObjectRead read = co_await ReadNow(auth, client, std::move(owner), std::move(collection), std::move(key));
    co_return read;
}

engine::Task<std::string> ReadValue(Auth auth, Client client, std::optional<std::string> owner,
                                    std::string collection, std::string key) {
    StorageObjectRead read = co_await ReadNow(auth, client, std::move(owner), std::move(collection), std::move(key));
    // A member of a local is not moved implicitly, so without std::move the text would be copied.
    co_return std::move(read.value);
}

}  // namespace

// The client is taken once, here, so NakamaClient::Excute must have run before. With a null client
// the writes end as "no session" and the reads throw.
NakamaStorage::NakamaStorage(std::shared_ptr<NakamaAuthentication> authentication, const NakamaClient& client)
    : authentication_(std::move(authentication)), client_(client.ClientGame()) {}

bool StorageWriteOutcome::VersionConflict() const {
    // Status 400 covers other bad requests too, so the text must match as well: 400 with "version
    // check failed" is a conflict, 400 with another message is not. The test depends on the
    // server's wording.
    return httpStatus == 400 && message.find("version check failed") != std::string::npos;
}

engine::Task<bool> NakamaStorage::WriteObjects(std::string collection, std::string key, std::string value,
                                               READ_PERM perm) {
    return WriteFlag(authentication_, client_, std::move(collection), std::move(key), std::move(value), perm);
}

engine::Task<StorageWriteOutcome> NakamaStorage::WriteObject(std::string collection, std::string key,
                                                             std::string value, READ_PERM perm, std::string version) {
    return Write(authentication_, client_, std::move(collection), std::move(key), std::move(value), perm,
                 std::move(version));
}

engine::Task<std::string> NakamaStorage::ReadObject(std::string collection, std::string key) {
    return ReadValue(authentication_, client_, std::nullopt, std::move(collection), std::move(key));
}

// With three strings the first is the owner, not the collection; the session still belongs to the
// signed-in account, so the server decides whether it may read the object.
engine::Task<std::string> NakamaStorage::ReadObject(std::string userId, std::string collection, std::string key) {
    return ReadValue(authentication_, client_, std::move(userId), std::move(collection), std::move(key));
}

// Returns the version with the value, so that a caller can hand it to WriteObject and learn
// through VersionConflict that the object changed in between.
engine::Task<StorageObjectRead> NakamaStorage::ReadObjectVersion(std::string collection, std::string key) {
    return Read(authentication_, client_, std::nullopt, std::move(collection), std::move(key));
}

}  // namespace Script::KestrinModule::Scripts
