#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Task.h"
#include "services/server/NakamaAuthentication.h"
#include "services/server/NakamaClient.h"

namespace Script::KestrinModule::Scripts {

// Read permission of a storage object, as the server numbers them. Every object written here is
// owner-write.
enum class READ_PERM : std::int32_t { NO_READ = 0, OWNER_READ = 1, PUBLIC_READ = 2 };

// A storage read that failed (no session, a server error, no reply): never an empty object.
class StorageReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Storage objects under the signed-in account. Each call first asks IsSessionValid.
class NakamaStorage {
public:
    NakamaStorage(std::shared_ptr<NakamaAuthentication> authentication, const NakamaClient& client);

    // True when the server acknowledged the write; any failure of the write itself (no session, an
    // error reply, no reply) is logged "->>>>>" + its text and gives false. A failed session
    // revalidation fails the task.
    engine::Task<bool> WriteObjects(std::string collection, std::string key, std::string value, READ_PERM perm);
    // The value text of the caller's object; empty when there is none. Any failure is logged and
    // fails the task (StorageReadError).
    engine::Task<std::string> ReadObject(std::string collection, std::string key);
    // The same for the object owned by `userId`.
    engine::Task<std::string> ReadObject(std::string userId, std::string collection, std::string key);

private:
    std::shared_ptr<NakamaAuthentication> authentication_;
    std::shared_ptr<engine::net::GameServerClient> client_;
};

}  // namespace Script::KestrinModule::Scripts
