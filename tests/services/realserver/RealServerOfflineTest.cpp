// The launcher as the game builds it, pointed at the real game server (scripts/game-server) in ways
// that leave the game offline: the notice says why in words, the terminal hears it once, and the
// server's own record shows that nothing was signed in. Without a server every case is skipped.

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "app/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "services/root/MainModule.h"
#include "services/ui/CoreSplashScreen.h"
#include "tests/engine/net/FreePort.h"
#include "tests/services/realserver/RealServerFixture.h"
#include "tests/services/realserver/RealServerSettings.h"
#include "tests/services/ui/ClickOn.h"

using CoreGame::Loading::CoreSplashScreen;
using Script::KestrinModule::Scripts::MainModule;
using Script::KestrinModule::Scripts::OfflineReason;

namespace {

class RealServerOffline : public RealServerFixture {
protected:
    void SetUp() override {
        server = RealServerSettings();
        if (!server) GTEST_SKIP() << "no game server (run through scripts/game-server)";
        port = std::atoi(std::getenv("GAME_SERVER_PORT"));
    }
    ~RealServerOffline() override {
        if (MainModule* root = MainModule::Instance()) engine::Destroy(&root->gameObject());
        Step();
        engine::SceneManager::Clear();
    }
    // The launcher scene of the game as scene 0, a marker for the boot loading screen as scene 1.
    void Launch(const nlohmann::json& changes) {
        nlohmann::json s = nlohmann::json::parse(*server);
        s.update(changes);
        Connect(s.dump());
        engine::SceneManager::Clear();
        engine::SceneManager::Register({"Launcher", 0, &BuildLauncherScene});
        engine::SceneManager::Register({"Loading", 1, [](engine::Scene&) { engine::GameObject::Create("Boot Marker"); }});
        ASSERT_TRUE(engine::SceneManager::LoadScene(0));
        MainModule::OnRuntimeMethodLoad();
        Step();
        splash = engine::FindObjectOfType<CoreSplashScreen>();
        ASSERT_TRUE(splash);
    }
    // The device id the root signed in with, from the data folder.
    std::string DeviceId() const {
        std::ifstream in(dataDir.path() / "device_id");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::optional<std::string> server;
    int port = 0;
    engine::Ref<CoreSplashScreen> splash;
};

}  // namespace

TEST_F(RealServerOffline, EachReasonIsNamedOnTheNoticeAndOnceForTheTerminal) {
    struct Case {
        const char* what;
        nlohmann::json settings;
        OfflineReason reason;
        const char* notice;
        const char* terminal;
    };
    const int free = testsupport::FreePort();
    const Case cases[] = {
        {"nothing listening", {{"server_port", free}}, OfflineReason::noAnswer, "no answer from the server",
         "no game server at 127.0.0.1:"},
        {"the real server, a wrong key", {{"server_key", "not-the-game-key"}}, OfflineReason::keyRefused,
         "the server refused the game's key", "refused the game's key (server_key in the settings)"},
        {"https to its plain-HTTP port", {{"server_scheme", "https"}}, OfflineReason::noSecureConnection,
         "a secure connection could not be made", "no secure connection to the game server at 127.0.0.1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Launch(c.settings);
        ASSERT_TRUE(Until([&] { return splash && splash->offlineNotice->activeSelf(); }, 15.0));
        const MainModule* root = MainModule::Instance();
        EXPECT_EQ(root->offlineReason, c.reason);
        EXPECT_EQ(splash->offlineReason->text, c.notice);
        ASSERT_EQ(LogCount("; playing offline"), 1);
        for (const std::string& line : log) {
            if (line.find("; playing offline") == std::string::npos) continue;
            EXPECT_NE(line.find(c.terminal), std::string::npos) << line;
        }
        ASSERT_TRUE(Until([] { return engine::GameObject::Find("Boot Marker") != nullptr; }, 5.0));

        // The server never made an account for this device (one id for all cases).
        const std::string id = DeviceId();
        ASSERT_FALSE(id.empty());
        Connect(*server);
        auto known = client.ClientGame()->AuthenticateDevice(id, {}, false);
        ASSERT_TRUE(Until([&] { return known.IsDone(); }));
        ASSERT_TRUE(known.Result().error);
        EXPECT_EQ(known.Result().error->httpStatus, 404);

        engine::Destroy(&const_cast<MainModule*>(root)->gameObject());
        Step();
        engine::SceneManager::Clear();
    }
}

// The e-mail road with the game's key refused: the chain ends, the login screen shows, and every
// sign-in on it is refused. "Play as guest" then goes into the game offline, saying why, instead
// of leaving the player on a screen whose every way is refused.
TEST_F(RealServerOffline, PlayAsGuestWithTheKeyRefusedGoesIntoTheGameOffline) {
    Launch({{"server_key", "not-the-game-key"}, {"launcher_sign_in", "email"}});
    ASSERT_TRUE(Until([&] { return splash && splash->coreLogin && splash->coreLogin->transform().localPosition.x == 0.0f; }, 15.0))
        << "the login screen shows";
    ASSERT_FALSE(splash->offlineNotice->activeSelf());
    PressAndRelease(app, splash->coreLogin->buttonQuickPlay->gameObject());
    ASSERT_TRUE(Until([&] { return splash && splash->offlineNotice->activeSelf(); }, 10.0));
    EXPECT_EQ(splash->offlineReason->text, "the server refused the game's key");
    EXPECT_TRUE(Until([&] { return splash->coreLogin->transform().localPosition.x != 0.0f; }, 1.0))
        << "the login screen makes way for the notice";
    EXPECT_TRUE(Until([] { return engine::GameObject::Find("Boot Marker") != nullptr; }, 5.0));
}
