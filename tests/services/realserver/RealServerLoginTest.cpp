// The launcher's sign-up and login screens against a real game server, started by
// scripts/game-server (GAME_SERVER_HOST and GAME_SERVER_PORT set). Without a server every case is
// skipped.

#include <random>
#include <string>

#include "engine/net/GameServerClient.h"
#include "services/server/CoreConstans.h"
#include "services/server/NakamaClient.h"
#include "tests/services/realserver/RealServerSettings.h"
#include "tests/services/ui/LoginFixture.h"

using CoreGame::CoreConstans;
using Script::KestrinModule::Scripts::TypeAuthen;

namespace {

class RealServerLogin : public LoginScreens {
protected:
    void SetUp() override {
        const auto server = RealServerSettings();
        if (!server) GTEST_SKIP() << "no game server (run through scripts/game-server)";
        settings.LoadText(*server);
    }
    static std::string Unique(const std::string& prefix) {
        static std::mt19937_64 rng{std::random_device{}()};
        return prefix + std::to_string(rng() % 1000000000);
    }
};

}  // namespace

TEST_F(RealServerLogin, SignUpThenLogInThenAWrongPasswordShowsTheServersMessage) {
    const std::string name = Unique("Mira");
    const std::string mail = name + "@example.com";
    const std::string pass = "long enough password";
    Open();
    ASSERT_TRUE(root->NakamaAuthentication()->Session()) << "the root is signed in on the real server";

    Click(login->buttonSignup.Get());
    Settle();
    Fill(name, mail, mail, pass, pass);
    Click(signup->buttonCreate.Get());
    ASSERT_TRUE(Until([&] { return hubOpened == 1; }, 10.0));
    // The new account holds the name, so the device account cannot take it: logged, and on.
    EXPECT_EQ(LogCount("Device account keeps its name: "), 1);
    EXPECT_EQ(prefs.GetString(CoreConstans::LOGIN_USER), name);

    login->Show();
    Settle();
    login->email->SetText(mail);
    login->pw->SetText(pass);
    Click(login->buttonLogin.Get());
    ASSERT_TRUE(Until([&] { return hubOpened == 2; }, 10.0));
    EXPECT_EQ(prefs.GetInt(CoreConstans::LOGIN_TYPE), static_cast<int>(TypeAuthen::email));

    // What the server itself says to the wrong password, shown as it stands.
    Script::KestrinModule::Scripts::NakamaClient client;
    client.Excute(Script::KestrinModule::Scripts::ServerInfo::FromSettings());
    auto direct = client.ClientGame()->AuthenticateEmail(mail, "not the password", "", false);
    ASSERT_TRUE(Until([&] { return direct.IsDone(); }, 10.0));
    ASSERT_TRUE(direct.Result().error);
    const std::string message = direct.Result().error->message;
    ASSERT_FALSE(message.empty());

    login->Show();
    Settle();
    login->pw->SetText("not the password");
    Click(login->buttonLogin.Get());
    ASSERT_TRUE(Until([&] { return Shown(login->error.Get()); }, 10.0));
    EXPECT_EQ(login->error->text, message);
    EXPECT_EQ(hubOpened, 2) << "the screen stays";
}
