#pragma once

// A cache of the last sign-in's user name, e-mail and password.
// Nothing in the game uses it yet.

#include <string>
#include <string_view>

namespace CoreGame::Loading {

// A small cache of the login name, e-mail and password over the saved sign-in's keys: the names in
// preferences, the password in the saved sign-in's secret-service entry (kept there only while
// remember or auto-login is on). Nothing in the game calls it.
class CoreUserData {
public:
    static constexpr const char* LOGIN_USER = "LOGIN_USER";
    static constexpr const char* LOGIN_EMAIL = "LOGIN_EMAIL";

    // Not used by the methods.
    std::string username;
    std::string email;
    std::string password;

    struct LoginData {
        std::string username;
        std::string email;
        std::string password;
    };

    static void CacheLoginData(std::string_view username, std::string_view email, std::string_view password);
    // Each part empty when absent.
    static LoginData GetLoginData();
};

}  // namespace CoreGame::Loading
