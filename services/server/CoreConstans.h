#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/server/TypeAuthen.h"

namespace CoreGame {

using Script::KestrinModule::Scripts::TypeAuthen;

// The saved sign-in as read back.
struct LoginUser {
    std::string username;
    std::optional<std::string> email;
    std::optional<std::string> pass;
    std::string id;
    TypeAuthen typeAuthen = TypeAuthen::none;
};

// The saved sign-in: names and kind in preferences; the password only in the desktop's secret
// service (one entry for the game, replaced at every save), and only while remember or auto-login is
// on. Without a secret service the password
// is not kept at all, so an e-mail sign-in is not restored and the login screen shows.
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

    // Names and kind to preferences, the password through SavePassword.
    static void SaveUserData(std::string_view username, std::string_view email, std::string_view pass,
                             TypeAuthen type);
    // What a device sign-in saves: the device kind with empty names and password, unless an e-mail
    // sign-in is saved. That one is the player's choice, for the login screen's prefill and the
    // sign-in at start, and no device sign-in (at start, or renewing a session) replaces it.
    static void SaveDeviceSignIn();
    // The custom-id sign-in: id, name and kind.
    static void SaveUserData(std::string_view id, std::string_view username, TypeAuthen type);
    // The password to the secret service while remember or auto-login is on; otherwise (or when it is
    // empty) the entry is removed, so a password the player did not ask to keep is kept nowhere.
    static void SavePassword(std::string_view pass);
    // Kind device: only the kind. Kind e-mail: names and password, none when the password is empty or
    // was not kept. Any other kind: none.
    static std::optional<LoginUser> LoadSaveData();
};

}  // namespace CoreGame
