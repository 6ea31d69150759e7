/*
 * Saves the latest sign-in and reads it back, through one set of preference keys and the desktop's
 * credential entry. The kind under LOGIN_TYPE decides what LoadSaveData reads, so both
 * SaveUserData overloads write it with the names that belong to it. The remember and auto-login
 * flags are only read here and must be set before a save, because SavePassword consults them.
 */
#include "services/server/CoreConstans.h"

#include "engine/os/CredentialStore.h"
#include "engine/store/Prefs.h"

namespace CoreGame {

namespace {
engine::Prefs& P() { return engine::Prefs::Current(); }
}  // namespace

std::string CoreConstans::customid() { return P().GetString(LOGIN_ID); }
std::string CoreConstans::username() { return P().GetString(LOGIN_USER); }
bool CoreConstans::isAutoLogin() { return P().GetInt(AUTOLOGIN) == 1; }
bool CoreConstans::isRemember() { return P().GetInt(REMEMBER) == 1; }

void CoreConstans::SaveUserData(std::string_view username, std::string_view email, std::string_view pass,
                                TypeAuthen type) {
    P().SetString(LOGIN_USER, username);
    P().SetString(LOGIN_EMAIL, email);
    SavePassword(pass);
    P().SetInt(LOGIN_TYPE, static_cast<std::int32_t>(type));
}

void CoreConstans::SavePassword(std::string_view pass) {
    // Clearing, rather than just returning, matters: LoadSaveData does not look at the two flags,
    // so an entry left from an earlier save would be loaded again.
    if (pass.empty() || !(isRemember() || isAutoLogin())) {
        engine::os::credentials::Clear();
        return;
    }
    engine::os::credentials::Save(pass);  // logs, never stores elsewhere, when it cannot be kept
}

void CoreConstans::SaveDeviceSignIn() {
    if (static_cast<TypeAuthen>(P().GetInt(LOGIN_TYPE)) == TypeAuthen::email) return;
    // The empty password makes SavePassword remove the credential entry as well.
    SaveUserData("", "", "", TypeAuthen::device);
}

void CoreConstans::SaveUserData(std::string_view id, std::string_view username, TypeAuthen type) {
    P().SetString(LOGIN_ID, id);
    P().SetString(LOGIN_USER, username);
    P().SetInt(LOGIN_TYPE, static_cast<std::int32_t>(type));
}

std::optional<LoginUser> CoreConstans::LoadSaveData() {
    switch (static_cast<TypeAuthen>(P().GetInt(LOGIN_TYPE))) {
        case TypeAuthen::device: {
            LoginUser user;
            user.typeAuthen = TypeAuthen::device;
            return user;
        }
        case TypeAuthen::email: {
            LoginUser user;
            user.typeAuthen = TypeAuthen::email;
            user.username = P().GetString(LOGIN_USER);
            // An empty preference counts as no e-mail, so the optional stays unset instead of
            // holding "".
            if (std::string e = P().GetString(LOGIN_EMAIL); !e.empty()) user.email = std::move(e);
            if (auto p = engine::os::credentials::Load(); p && !p->empty()) user.pass = std::move(*p);
            // Without its password the e-mail sign-in cannot be restored.
            if (!user.pass) return std::nullopt;
            return user;
        }
        default: return std::nullopt;
    }
}

}  // namespace CoreGame
