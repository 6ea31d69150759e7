// The e-mail road of the launcher across two starts of the game, against the real game server
// (scripts/game-server) and a fresh keyring (tests/support/with-secret-service keyring): what the
// player chose on the login screen outlives closing the window on the play hub and the device
// sign-in of the next start. Without a server or a keyring it is skipped.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "app/scenes/Scenes.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/os/CredentialStore.h"
#include "engine/render/Renderers.h"
#include "engine/render/SdlEventSource.h"
#include "engine/render/SdlWindow.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "services/server/CoreConstans.h"
#include "services/root/MainModule.h"
#include "services/server/NakamaClient.h"
#include "services/ui/CoreLogin.h"
#include "services/ui/CoreSignup.h"
#include "tests/engine/net/RealTimeWait.h"
#include "tests/engine/store/TempDir.h"
#include "tests/services/realserver/RealServerSettings.h"
#include "tests/services/ui/ClickOn.h"

using CoreGame::CoreConstans;
using CoreGame::Loading::CoreLogin;
using CoreGame::Loading::CoreSignup;
using Script::KestrinModule::Scripts::MainModule;
using Script::KestrinModule::Scripts::TypeAuthen;

namespace {

class WithKeyring : public ::testing::Test {
protected:
    void SetUp() override {
        const char* mode = std::getenv("GAME_TEST_SECRET_SERVICE");
        if (!mode || std::string(mode) != "keyring") GTEST_SKIP() << "needs tests/support/with-secret-service keyring";
        const auto server = RealServerSettings();
        if (!server) GTEST_SKIP() << "no game server (run through scripts/game-server)";
        nlohmann::json s = nlohmann::json::parse(*server);
        s["launcher_sign_in"] = "email";
        s["ads_load_delay_seconds"] = 0;
        settings.LoadText(s.dump());
        engine::Settings::SetCurrent(&settings);
        previousDataDir_ = engine::Files::DataDir();
        engine::Files::SetDataDir(dataDir.path());
        engine::Log::SetEcho(false);
        logId_ = engine::Log::Subscribe([this](engine::LogLevel, std::string_view t) { log.emplace_back(t); });
        engine::Screen::SetSize(540, 960);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        window = engine::SdlWindow::Open({}, &error);
        ASSERT_TRUE(window) << error;
        engine::os::credentials::Clear();
    }
    void TearDown() override {
        app.reset();
        prefs.reset();
        window.reset();
        engine::Prefs::SetCurrent(nullptr);
        engine::Settings::SetCurrent(nullptr);
        if (logId_) engine::Log::Unsubscribe(logId_);
        engine::Log::SetEcho(true);
        if (!previousDataDir_.empty()) engine::Files::SetDataDir(previousDataDir_);
    }

    // A start of the game: its scenes, the preferences file of the data folder, the launcher first.
    void Start() {
        prefs.emplace(engine::Prefs::DefaultFile());
        engine::Prefs::SetCurrent(&*prefs);
        app.emplace();
        app->SetRenderer(std::make_unique<engine::HeadlessRenderer>());
        RegisterScenes();
        ASSERT_TRUE(engine::SceneManager::LoadScene(0));
        app->Step(kStep);
        ASSERT_TRUE(Until([] { return MainModule::Instance() && MainModule::Instance()->chainEnded; }));
        ASSERT_TRUE(MainModule::Instance()->finishInit);
        login = engine::FindObjectOfType<CoreLogin>();
        ASSERT_TRUE(login);
    }
    // The window's close button: the event the desktop sends, through the window's own event source.
    void CloseTheWindow() {
        app->SetEventSource(std::make_unique<engine::SdlEventSource>(*window));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        app->Step(kStep);
        EXPECT_TRUE(app->quitRequested());
        app.reset();
        engine::Prefs::SetCurrent(nullptr);
        prefs.reset();
    }
    template <class F>
    bool Until(F done, double seconds = 10.0) {
        return testsupport::UntilInRealTime(done, [this] { Frame(); }, seconds);
    }
    void Frame() {
        app->Step(kStep);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Click(const engine::Component* c) {
        PressAndRelease(*app, c->gameObject());
        Frame();
        Frame();
    }
    // Lets the panels' slides end.
    void Settle() {
        for (int i = 0; i < 30; ++i) Frame();
    }
    int LogCount(std::string_view part) const {
        int n = 0;
        for (const auto& l : log) n += l.find(part) != std::string::npos;
        return n;
    }

    static constexpr float kStep = 0.02f;
    engine::Settings settings;
    testsupport::TempDir dataDir;
    std::unique_ptr<engine::SdlWindow> window;
    std::optional<engine::Prefs> prefs;
    std::optional<engine::App> app;
    engine::Ref<CoreLogin> login;
    std::vector<std::string> log;

private:
    std::filesystem::path previousDataDir_;
    int logId_ = 0;
};

std::string Unique(const std::string& prefix) {
    static std::mt19937_64 rng{std::random_device{}()};
    return prefix + std::to_string(rng() % 1000000000);
}

}  // namespace

TEST_F(WithKeyring, SignInAtStartAndRememberMeOutliveTheHubsWindowCloseAndTheNextStartsDeviceSignIn) {
    const std::string name = Unique("Noor");
    const std::string mail = name + "@example.com";
    const std::string pass = "a long and private phrase";

    // First start: the player ticks both boxes, makes an account, reaches the hub and closes the
    // window there.
    Start();
    Settle();
    Click(login->remember.Get());
    Click(login->autoLogin.Get());
    Click(login->buttonSignup.Get());
    Settle();
    const engine::Ref<CoreSignup> signup = login->coreSignup;
    signup->username->SetText(name);
    signup->email->SetText(mail);
    signup->cemail->SetText(mail);
    signup->pw->SetText(pass);
    signup->cpw->SetText(pass);
    Click(signup->buttonCreate.Get());
    ASSERT_TRUE(Until([&] { return LogCount("jorv.keld AddGameButton") == 1; })) << "on the hub";
    CloseTheWindow();

    {
        engine::Prefs saved(engine::Prefs::DefaultFile());
        EXPECT_EQ(saved.GetInt(CoreConstans::REMEMBER), 1);
        EXPECT_EQ(saved.GetInt(CoreConstans::AUTOLOGIN), 1);
        EXPECT_EQ(saved.GetInt(CoreConstans::LOGIN_TYPE), static_cast<int>(TypeAuthen::email));
        EXPECT_EQ(saved.GetString(CoreConstans::LOGIN_EMAIL), mail);
        EXPECT_EQ(saved.Serialize().find(pass), std::string::npos) << "the password only in the keyring";
    }
    EXPECT_EQ(engine::os::credentials::Load(), pass);

    // Second start: after the root's device sign-in, the launcher signs in by e-mail and the login
    // screen comes filled.
    log.clear();
    Start();
    ASSERT_TRUE(Until([&] { return LogCount("signed in as " + name + " (e-mail)") == 1; }));
    Settle();
    EXPECT_EQ(LogCount("(device)"), 1) << "the root's own sign-in";
    EXPECT_EQ(login->email->text(), mail);
    EXPECT_EQ(login->pw->text(), pass);
    EXPECT_EQ(prefs->GetInt(CoreConstans::LOGIN_TYPE), static_cast<int>(TypeAuthen::email));
    EXPECT_EQ(engine::os::credentials::Load(), pass);
    for (const auto& line : log) EXPECT_EQ(line.find(pass), std::string::npos) << line;

    // The server's record: the saved sign-in is the account the player made.
    Script::KestrinModule::Scripts::NakamaClient client;
    client.Excute(Script::KestrinModule::Scripts::ServerInfo::FromSettings());
    auto direct = client.ClientGame()->AuthenticateEmail(mail, pass, "", false);
    ASSERT_TRUE(Until([&] { return direct.IsDone(); }));
    ASSERT_TRUE(direct.Result().Ok());
    EXPECT_EQ(direct.Result().value->userName, name);
}
