// Runs under tests/support/with-secret-service (see game_secret_test).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/os/CredentialStore.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "services/server/CoreConstans.h"

using CoreGame::CoreConstans;
using Script::KestrinModule::Scripts::TypeAuthen;

namespace {

// With the variable unset this is false for every mode, so both groups of cases skip when run
// outside the script.
bool ModeIs(const char* mode) {
    const char* m = std::getenv("GAME_TEST_SECRET_SERVICE");
    return m && std::string(m) == mode;
}

// Preferences in memory, the log captured.
class SavedSignIn : public ::testing::Test {
protected:
    SavedSignIn() {
        engine::Log::SetEcho(false);
        engine::Prefs::SetCurrent(&prefs);
        id_ = engine::Log::Subscribe([this](engine::LogLevel, std::string_view t) { log += std::string(t) + "\n"; });
        // The credential store lives outside the preferences object, so a password left by an
        // earlier case would still be there without this.
        engine::os::credentials::Clear();
    }
    ~SavedSignIn() override {
        // The subscribed callback appends to this object's log, so it must be removed before the
        // member is destroyed.
        engine::Log::Unsubscribe(id_);
        engine::Prefs::SetCurrent(nullptr);
        engine::Log::SetEcho(true);
    }
    engine::Prefs prefs;
    std::string log;

private:
    int id_ = 0;
};

using WithKeyring = SavedSignIn;
using WithoutSecretService = SavedSignIn;

}  // namespace

TEST_F(WithKeyring, AnEmailSignInComesBackWithItsPasswordAndOutlivesDeviceSignIns) {
    if (!ModeIs("keyring")) GTEST_SKIP() << "needs tests/support/with-secret-service keyring";
    // Set before saving, because SaveUserData consults it to decide whether the password is kept.
    prefs.SetInt(CoreConstans::REMEMBER, 1);
    CoreConstans::SaveUserData("emma", "emma@example.com", "correct-horse", TypeAuthen::email);
    auto saved = CoreConstans::LoadSaveData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->typeAuthen, TypeAuthen::email);
    EXPECT_EQ(saved->username, "emma");
    EXPECT_EQ(saved->email, "emma@example.com");
    EXPECT_EQ(saved->pass, "correct-horse");
    // The whole serialized text is searched, so the password would be found under whatever key it
    // had been written.
    EXPECT_EQ(prefs.Serialize().find("correct-horse"), std::string::npos) << "never in preferences";
    EXPECT_EQ(log.find("correct-horse"), std::string::npos) << "never in the log";

    // What a device sign-in saves leaves the player's e-mail sign-in whole.
    CoreConstans::SaveDeviceSignIn();
    saved = CoreConstans::LoadSaveData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->typeAuthen, TypeAuthen::email);
    EXPECT_EQ(saved->email, "emma@example.com");
    EXPECT_EQ(saved->pass, "correct-horse");

    // The device kind saved with empty texts: the password entry goes with them.
    CoreConstans::SaveUserData("", "", "", TypeAuthen::device);
    saved = CoreConstans::LoadSaveData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->typeAuthen, TypeAuthen::device);
    EXPECT_FALSE(engine::os::credentials::Load());
    // Only the kind is switched back to e-mail. The password entry is already gone, so loading has
    // to give nothing instead of a sign-in with an empty password.
    prefs.SetInt(CoreConstans::LOGIN_TYPE, static_cast<int>(TypeAuthen::email));
    EXPECT_FALSE(CoreConstans::LoadSaveData()) << "an e-mail sign-in without its password is not restored";
}

TEST_F(WithKeyring, ThePasswordIsKeptOnlyWhileRememberOrAutoLoginIsOn) {
    if (!ModeIs("keyring")) GTEST_SKIP() << "needs tests/support/with-secret-service keyring";
    struct Case {
        int remember, autoLogin;
        bool kept;
    };
    // Only the value 1 switches either option on. {0, 1} keeps the password through auto-login
    // alone, while {2, 0} does not keep it, although 2 is not zero.
    for (Case c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}, Case{2, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.remember << c.autoLogin);
        // An older password is planted first, so the cases that keep nothing must actively remove
        // the entry; merely not saving the new one would leave "an older one" behind and fail the
        // check.
        ASSERT_TRUE(engine::os::credentials::Save("an older one"));
        prefs.SetInt(CoreConstans::REMEMBER, c.remember);
        prefs.SetInt(CoreConstans::AUTOLOGIN, c.autoLogin);
        CoreConstans::SaveUserData("emma", "emma@example.com", "correct-horse", TypeAuthen::email);
        EXPECT_EQ(engine::os::credentials::Load(), c.kept ? std::optional<std::string>("correct-horse") : std::nullopt)
            << "an older password never outlives a sign-in that is not to be kept";
        EXPECT_EQ(CoreConstans::LoadSaveData().has_value(), c.kept);
    }
}

TEST_F(WithoutSecretService, ThePasswordIsNotKeptAnywhereAndTheEmailSignInIsNotRestored) {
    if (!ModeIs("none")) GTEST_SKIP() << "needs tests/support/with-secret-service none";
    prefs.SetInt(CoreConstans::REMEMBER, 1);
    CoreConstans::SaveUserData("emma", "emma@example.com", "correct-horse", TypeAuthen::email);
    // The address does reach the preferences, so the empty load that follows comes from the absent
    // password and not from a save that did nothing.
    EXPECT_EQ(prefs.GetString(CoreConstans::LOGIN_EMAIL), "emma@example.com");
    EXPECT_FALSE(CoreConstans::LoadSaveData());
    EXPECT_EQ(prefs.Serialize().find("correct-horse"), std::string::npos);
    // The player's choice to be remembered could not be honoured, and the log must say so without
    // containing the password itself.
    EXPECT_NE(log.find("Saved password not kept"), std::string::npos);
    EXPECT_EQ(log.find("correct-horse"), std::string::npos);
}
