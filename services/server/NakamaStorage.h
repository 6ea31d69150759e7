#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Task.h"
#include "engine/net/GameServerClient.h"
#include "services/server/NakamaAuthentication.h"
#include "services/server/NakamaClient.h"

namespace Script::KestrinModule::Scripts {

// Read permission of a storage object, as the server numbers them. Every object written here is
// owner-write.
enum class READ_PERM : std::int32_t { NO_READ = 0, OWNER_READ = 1, PUBLIC_READ = 2 };

// A storage read that failed (no session, a server error, no reply): never an empty object.
// `failure` is the kind, none when the network was not at fault (no session); `httpStatus` the
// server's error reply's status, 0 without one.
class StorageReadError : public std::runtime_error {
public:
    explicit StorageReadError(const std::string& what, std::optional<engine::net::ServerFailure> failure = {},
                              int httpStatus = 0)
        : std::runtime_error(what), failure(failure), httpStatus(httpStatus) {}
    std::optional<engine::net::ServerFailure> failure;
    int httpStatus = 0;
};

// One object as read, with the version a conditional write names; empty value: there is none.
struct StorageObjectRead {
    std::string value;
    std::string version;
};

// What a write came to, for a caller that must tell a lost reply from a refusal.
struct StorageWriteOutcome {
    bool stored = false;
    // Why not, when not stored; none without a session.
    std::optional<engine::net::ServerFailure> failure;
    int httpStatus = 0;   // the server's error reply, 0 when none came
    std::string message;  // the error's text
    // The server refused it because the stored object was not of the version named.
    bool VersionConflict() const;
};

// Storage objects under the signed-in account. Each call first asks IsSessionValid.
class NakamaStorage {
public:
    NakamaStorage(std::shared_ptr<NakamaAuthentication> authentication, const NakamaClient& client);

    // True when the server acknowledged the write; any failure of the write itself (no session, an
    // error reply, no reply) is logged "->>>>>" + its text and gives false. A failed session
    // revalidation fails the task.
    engine::Task<bool> WriteObjects(std::string collection, std::string key, std::string value, READ_PERM perm);
    // The same, written only over the stored `version` ("*": only when none is stored; empty:
    // whatever is stored), with what came of it.
    engine::Task<StorageWriteOutcome> WriteObject(std::string collection, std::string key, std::string value,
                                                  READ_PERM perm, std::string version);
    // The value text of the caller's object; empty when there is none. Any failure is logged and
    // fails the task (StorageReadError).
    engine::Task<std::string> ReadObject(std::string collection, std::string key);
    // The same for the object owned by `userId`.
    engine::Task<std::string> ReadObject(std::string userId, std::string collection, std::string key);
    // The caller's object with its version.
    engine::Task<StorageObjectRead> ReadObjectVersion(std::string collection, std::string key);

private:
    std::shared_ptr<NakamaAuthentication> authentication_;
    std::shared_ptr<engine::net::GameServerClient> client_;
};

}  // namespace Script::KestrinModule::Scripts
