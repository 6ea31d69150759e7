#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/server/TypeAuthen.h"

namespace CoreGame {

// The saved sign-in as read back.
struct LoginUser {
    std::string username;
    std::optional<std::string> email;
    std::optional<std::string> pass;
    std::string id;
    Script::KestrinModule::Scripts::TypeAuthen typeAuthen = Script::KestrinModule::Scripts::TypeAuthen::none;
};

// Where the saved password lives: the desktop's secret service, one entry for the game. Never a
// preference or a file.
class PasswordStore {
public:
    virtual ~PasswordStore() = default;
    // Replaces the entry; an empty text removes it. False when it could not be kept.
    virtual bool Save(const std::string& pass) = 0;
    // The entry, none when there is none or the store cannot be reached.
    virtual std::optional<std::string> Load() = 0;
};

// The saved sign-in: names and kind in preferences, the password in the PasswordStore.
class CoreConstans {
public:
    static constexpr const char* LOGIN_USER = "LOGIN_USER";
    static constexpr const char* LOGIN_EMAIL = "LOGIN_EMAIL";
    static constexpr const char* LOGIN_TYPE = "TYPE_AUTHEN";
    static constexpr const char* AUTOLOGIN = "AUTO_LOGIN";
    static constexpr const char* REMEMBER = "REMEMBER";
    static constexpr const char* LOGIN_ID = "LOGIN_ID";

    static std::string customid();
    static std::string username();
    static bool isAutoLogin();
    static bool isRemember();

    static void SaveUserData(const std::string& username, const std::string& email, const std::string& pass,
                             Script::KestrinModule::Scripts::TypeAuthen type);
    static void SaveUserData(const std::string& id, const std::string& username,
                             Script::KestrinModule::Scripts::TypeAuthen type);
    static std::optional<LoginUser> LoadSaveData();

    // The run's password store; without one no password is kept (logged once per save).
    static void SetPasswordStore(std::unique_ptr<PasswordStore> store);
    static PasswordStore* Passwords();
};

}  // namespace CoreGame
