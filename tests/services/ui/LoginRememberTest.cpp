// Runs under tests/support/with-secret-service (see game_secret_test).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/os/CredentialStore.h"
#include "services/server/CoreConstans.h"
#include "services/unplaced/CoreUserData.h"
#include "tests/services/ui/LoginFixture.h"

using CoreGame::CoreConstans;
using CoreGame::Loading::CoreLogin;
using CoreGame::Loading::CoreUserData;
using Script::KestrinModule::Scripts::TypeAuthen;

namespace {

// An unset variable counts as no mode at all, so outside the wrapper script both groups of tests
// skip themselves and do not fail.
bool ModeIs(const char* mode) {
    const char* m = std::getenv("GAME_TEST_SECRET_SERVICE");
    return m && std::string(m) == mode;
}

class WithKeyring : public LoginScreens {
protected:
    // The skip returns from SetUp, so the credential store is cleared only in keyring mode and a
    // plain run leaves the user's own store alone.
    void SetUp() override {
        if (!ModeIs("keyring")) GTEST_SKIP() << "needs tests/support/with-secret-service keyring";
        engine::os::credentials::Clear();
    }
};

}  // namespace

TEST_F(WithKeyring, AnEmailSignInWithRememberOnFillsTheLoginAtTheNextStartUntilRememberIsTurnedOff) {
    Open();
    engine::ui::Toggle* remember = login->remember.Get();
    // Remember has to be on before the sign-up, since the toggles decide whether the password is
    // kept when the sign-in succeeds.
    Click(remember);
    ASSERT_EQ(prefs.GetInt(CoreConstans::REMEMBER), 1);
    login->SignUp();
    Settle();
    Fill("cleo", "cleo@example.com", "cleo@example.com", "keep me safe", "keep me safe");
    Click(signup->buttonCreate.Get());
    ASSERT_TRUE(Answered(1));
    EXPECT_EQ(engine::os::credentials::Load(), "keep me safe");
    EXPECT_EQ(prefs.Serialize().find("keep me safe"), std::string::npos) << "never in preferences";
    Close();

    struct Case {
        int remember;
        const char *email, *pw;
    };
    for (Case c : {Case{1, "cleo@example.com", "keep me safe"}, Case{0, "scene@mail", "scene"}}) {
        SCOPED_TRACE(c.remember);
        prefs.SetString(CoreConstans::LOGIN_USER, "cleo");
        prefs.SetString(CoreConstans::LOGIN_EMAIL, "cleo@example.com");
        prefs.SetInt(CoreConstans::REMEMBER, 1);
        // Close wipes the preferences but not the credential store, so each case puts down its
        // full starting state, password included.
        ASSERT_TRUE(engine::os::credentials::Save("keep me safe"));
        prefs.SetInt(CoreConstans::LOGIN_TYPE, static_cast<int>(TypeAuthen::email));
        prefs.SetInt(CoreConstans::REMEMBER, c.remember);
        // The scene's own texts differ from the stored ones, so the fields tell whether they were
        // filled from the store or left alone.
        sceneData = [](CoreLogin& l) {
            l.email->SetText("scene@mail");
            l.pw->SetText("scene");
        };
        // Every start, each after the root's device sign-in of the start before.
        for (int start = 1; start <= 3; ++start) {
            SCOPED_TRACE(start);
            // Restart keeps the preferences, and each start signs the device in again. If that
            // sign-in overwrote the saved e-mail type, the second or third start would no longer
            // fill the fields.
            Open();
            EXPECT_EQ(login->email->text(), c.email);
            EXPECT_EQ(login->pw->text(), c.pw);
            Restart();
        }
        EXPECT_EQ(prefs.GetInt(CoreConstans::LOGIN_TYPE), static_cast<int>(TypeAuthen::email));
        Close();
    }
}

TEST_F(WithKeyring, TurningBothTogglesOffForgetsTheKeptPasswordAndTheUserDataCacheKeepsItOnlyWhenAsked) {
    // Auto-login alone is enough for the password to be kept. Remember is not set in this test, so
    // the click below leaves both toggles off.
    prefs.SetInt(CoreConstans::AUTOLOGIN, 1);
    CoreUserData::CacheLoginData("dan", "dan@example.com", "dan's secret");
    EXPECT_EQ(CoreUserData::GetLoginData().password, "dan's secret");
    EXPECT_EQ(CoreUserData::GetLoginData().email, "dan@example.com");
    EXPECT_EQ(CoreUserData::GetLoginData().username, "dan");
    Open();
    Click(login->autoLogin.Get());
    // The default of -1 tells a written 0 from a missing key.
    EXPECT_EQ(prefs.GetInt(CoreConstans::AUTOLOGIN, -1), 0);
    EXPECT_FALSE(engine::os::credentials::Load());
    EXPECT_EQ(CoreUserData::GetLoginData().password, "");
    CoreUserData::CacheLoginData("dan", "dan@example.com", "dan's secret");
    EXPECT_FALSE(engine::os::credentials::Load()) << "neither toggle on: not kept";
}

namespace {
class WithoutSecretService : public LoginScreens {
protected:
    void SetUp() override {
        if (!ModeIs("none")) GTEST_SKIP() << "needs tests/support/with-secret-service none";
    }
};
}  // namespace

TEST_F(WithoutSecretService, ARememberedSignUpKeepsThePasswordNowhereAndTheNextStartAsksAgain) {
    prefs.SetInt(CoreConstans::REMEMBER, 1);
    Open();
    login->SignUp();
    Settle();
    Fill("eve", "eve@example.com", "eve@example.com", "not written down", "not written down");
    Click(signup->buttonCreate.Get());
    ASSERT_TRUE(Answered(1));
    EXPECT_EQ(prefs.Serialize().find("not written down"), std::string::npos);
    for (const auto& l : log) EXPECT_EQ(l.find("not written down"), std::string::npos) << l;
    // Searches the raw bytes of each regular file under the data directory, so a copy in a cache
    // or a log would be found whatever its format.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dataDir.path())) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find("not written down"), std::string::npos) << e.path();
    }
    Close();

    prefs.SetInt(CoreConstans::REMEMBER, 1);
    prefs.SetInt(CoreConstans::LOGIN_TYPE, static_cast<int>(TypeAuthen::email));
    prefs.SetString(CoreConstans::LOGIN_EMAIL, "eve@example.com");
    // Holding the device sign-in stops the chain half-way, so the fields are read as the screen
    // started them, before any sign-in result can touch them. For the same reason Open must not
    // wait for the chain.
    fake.Hold(kDeviceSignIn);
    Open(false, false);
    Step(2);
    EXPECT_EQ(login->email->text(), "") << "no password: the e-mail sign-in is not restored";
    // Lets the chain finish, so no request is still held when the fixture tears the root down.
    fake.ReleaseAll();
    ASSERT_TRUE(Until([&] { return root->chainEnded; }));
}
