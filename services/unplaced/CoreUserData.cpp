/*
 * Stores a sign-in in two places and reads it back as one record: the names go through
 * preferences, the password through CoreConstans and the credential store.
 */
#include "services/unplaced/CoreUserData.h"

#include "engine/os/CredentialStore.h"
#include "engine/store/Prefs.h"
#include "services/server/CoreConstans.h"

namespace CoreGame::Loading {

void CoreUserData::CacheLoginData(std::string_view username, std::string_view email, std::string_view password) {
    engine::Prefs& p = engine::Prefs::Current();
    p.SetString(LOGIN_USER, username);
    p.SetString(LOGIN_EMAIL, email);
    CoreGame::CoreConstans::SavePassword(password);
}

CoreUserData::LoginData CoreUserData::GetLoginData() {
    engine::Prefs& p = engine::Prefs::Current();
    // A password that is not stored reads as empty, so callers cannot tell it from a stored empty
    // one.
    return {p.GetString(LOGIN_USER), p.GetString(LOGIN_EMAIL), engine::os::credentials::Load().value_or("")};
}

}  // namespace CoreGame::Loading
