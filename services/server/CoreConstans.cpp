#include "services/server/CoreConstans.h"

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace CoreGame {

using Script::KestrinModule::Scripts::TypeAuthen;

namespace {
std::unique_ptr<PasswordStore>& Store() {
    static std::unique_ptr<PasswordStore> store;
    return store;
}

void KeepPassword(const std::string& pass) {
    PasswordStore* store = Store().get();
    if (!store) {
        if (!pass.empty()) engine::Log::Warning("No secret service: the password is not kept");
        return;
    }
    if (!store->Save(pass)) engine::Log::Warning("The secret service did not keep the password");
}
}  // namespace

std::string CoreConstans::customid() { return engine::Prefs::Current().GetString(LOGIN_ID); }
std::string CoreConstans::username() { return engine::Prefs::Current().GetString(LOGIN_USER); }
bool CoreConstans::isAutoLogin() { return engine::Prefs::Current().GetInt(AUTOLOGIN, 0) == 1; }
bool CoreConstans::isRemember() { return engine::Prefs::Current().GetInt(REMEMBER, 0) == 1; }

void CoreConstans::SaveUserData(const std::string& username, const std::string& email, const std::string& pass,
                                TypeAuthen type) {
    engine::Prefs& prefs = engine::Prefs::Current();
    prefs.SetString(LOGIN_USER, username);
    prefs.SetString(LOGIN_EMAIL, email);
    KeepPassword(pass);
    prefs.SetInt(LOGIN_TYPE, static_cast<std::int32_t>(type));
}

void CoreConstans::SaveUserData(const std::string& id, const std::string& username, TypeAuthen type) {
    engine::Prefs& prefs = engine::Prefs::Current();
    prefs.SetString(LOGIN_ID, id);
    prefs.SetString(LOGIN_USER, username);
    prefs.SetInt(LOGIN_TYPE, static_cast<std::int32_t>(type));
}

std::optional<LoginUser> CoreConstans::LoadSaveData() {
    const engine::Prefs& prefs = engine::Prefs::Current();
    const auto type = static_cast<TypeAuthen>(prefs.GetInt(LOGIN_TYPE, 0));
    LoginUser user;
    user.typeAuthen = type;
    if (type == TypeAuthen::device) return user;
    if (type != TypeAuthen::email) return std::nullopt;
    user.username = prefs.GetString(LOGIN_USER);
    if (std::string email = prefs.GetString(LOGIN_EMAIL); !email.empty()) user.email = email;
    if (PasswordStore* store = Store().get())
        if (auto pass = store->Load(); pass && !pass->empty()) user.pass = *pass;
    if (!user.pass) return std::nullopt;  // nothing to sign in with: the login screen asks
    return user;
}

void CoreConstans::SetPasswordStore(std::unique_ptr<PasswordStore> store) { Store() = std::move(store); }
PasswordStore* CoreConstans::Passwords() { return Store().get(); }

}  // namespace CoreGame
