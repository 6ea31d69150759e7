// The play hub and the change-name screens against a real game server started by
// scripts/game-server (GAME_SERVER_HOST, GAME_SERVER_PORT and GAME_SERVER_HTTP_KEY set, server/
// loaded). The promoted-apps object is written the administrator's way: the server's
// promo_config_set function, called with the runtime's http_key. Without a server every case is
// skipped.

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenes/HubSceneData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/HttpClient.h"
#include "engine/store/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "services/root/MainModule.h"
#include "services/server/NakamaAuthentication.h"
#include "services/server/NakamaClient.h"
#include "services/server/NakamaStorage.h"
#include "services/server/NakamaUserInfo.h"
#include "services/server/ServerAccountBackend.h"
#include "services/ui/CoreChangeUserName.h"
#include "services/ui/CorePlayGame.h"
#include "services/ui/CoreRemoteConfig.h"
#include "services/ui/CoreUI.h"
#include "services/ui/MainModuleWrapper.h"
#include "services/ui/UserNameUI.h"
#include "tests/app/scenes/LauncherHub.h"
#include "tests/engine/store/TempDir.h"
#include "tests/services/realserver/RealServerFixture.h"
#include "toolkit/base/Locator.h"
#include "toolkit/ui/UiKit.h"

using namespace engine;
using namespace Script::KestrinModule::Scripts;
using CoreGame::CoreChangeUserName;
using CoreGame::CorePlayGame;
using CoreGame::CoreRemoteConfig;

namespace {

// This game's own package name. The hub compares promoted apps with it, so the entry that carries
// it becomes the button for this game.
constexpr const char* kSelf = "com.example.klondike";

// Adds a random number from 0 to 999999999. Accounts live on the server and can outlast a run, so
// fixed device ids or names would meet those of an earlier run.
std::string Unique(const std::string& prefix) {
    static std::mt19937_64 rng{std::random_device{}()};
    return prefix + std::to_string(rng() % 1000000000);
}

class RealServerHub : public RealServerFixture, protected hubtest::LauncherHub {
protected:
    // Reads the server's address from the environment and skips the test when host or port is
    // missing. The skip returns before Connect, so the data folder is left as it was. TearDown
    // still runs after a skip.
    void SetUp() override {
        // getenv gives null for an unset variable, and a std::string may not be built from null.
        host = std::getenv("GAME_SERVER_HOST") ? std::getenv("GAME_SERVER_HOST") : "";
        const char* port = std::getenv("GAME_SERVER_PORT");
        if (host.empty() || !port) GTEST_SKIP() << "no game server (run through scripts/game-server)";
        this->port = std::atoi(port);
        const char* key = std::getenv("GAME_SERVER_KEY");
        // Kept as JSON and not only as text, because Launch adds the admin account to a copy of
        // it.
        base = {{"server_scheme", "http"},
                {"server_host", host},
                {"server_port", this->port},
                {"server_key", key ? key : "defaultkey"},
                {"application_id", kSelf},
                {"admin_application_id", "com.example.klondike.admin"},
                {"product_name", "Klondike"}};
        // The settings and the data folder have to be in place before any scene or root starts, as
        // sign-in uses both.
        Connect(base.dump());
        SceneManager::Clear();
        RegisterLauncherScenes();
    }
    void TearDown() override {
        // The roots go first and get one frame to end while the scenes and the test's data folder
        // still exist. The base class restores the previous folder last.
        DestroyRoots();
        Step();
        SceneManager::Clear();
        RealServerFixture::TearDown();
    }

    // A device account of its own; its id.
    std::string NewAccount(std::shared_ptr<NakamaAuthentication>* out = nullptr) {
        auto auth = std::make_shared<NakamaAuthentication>(client);
        // Set before signing in, so the server makes a separate account instead of using the one
        // of the device id kept in the data folder. The launcher's own player is thus another
        // account.
        auth->SetDeviceIdForTest(Unique("hub-device-"));
        auto signIn = auth->AuthenticateDeviceAsync();
        Response r = Await(signIn);
        EXPECT_TRUE(r.session);
        if (out) *out = auth;
        // A failed sign-in gives an empty id, which a caller can test before using it as the
        // owner.
        return r.session ? r.session->userId : std::string();
    }
    // The administrator's write of the promoted-apps object; the HTTP status.
    long SetPromoConfig(const nlohmann::json& request, const std::string& bearer = {}) {
        net::HttpRequest http;
        http.method = "POST";
        http.url = "http://" + host + ":" + std::to_string(port) + "/v2/rpc/promo_config_set?unwrap";
        // Without a bearer the call carries the runtime's http_key in the query, which is the
        // administrator's way. With one it carries that player's session token and no key, so the
        // server can tell the two apart. "&http_key=" relies on "?unwrap" having opened the query.
        if (bearer.empty()) {
            const char* key = std::getenv("GAME_SERVER_HTTP_KEY");
            http.url += std::string("&http_key=") + (key ? key : "defaulthttpkey");
        } else {
            http.headers.push_back({"Authorization", "Bearer " + bearer});
        }
        http.headers.push_back({"Content-Type", "application/json"});
        // With "unwrap" the server takes the body as plain JSON. Otherwise it would expect the
        // JSON packed into a string.
        http.body = request.dump();
        auto task = net::HttpClient::Current().Fetch(http);
        net::HttpResponse r = Await(task);
        // A refusal is a reply too, so only a request that got no answer fails here. The caller
        // judges the status.
        EXPECT_TRUE(r.Replied()) << r.error;
        return r.status;
    }
    // The launcher with the start-up root signed in (admin account as given).
    void Launch(const std::string& adminId) {
        // Works on a copy, so `base` stays the same for every launch. The settings are loaded
        // before scene 0, because the start-up root reads them on its way to signing in. Returning
        // means that finishInit is set, unless an assertion failed.
        nlohmann::json s = base;
        s["admin_account_id"] = adminId;
        settings.LoadText(s.dump());
        ASSERT_TRUE(SceneManager::LoadScene(0));
        hub = CoreGame::Locator<CorePlayGame>::Instance();
        ASSERT_TRUE(hub);
        StartRoots();
        ASSERT_TRUE(Until([&] { return root->finishInit; }));
    }

    std::string host;
    int port = 0;
    // The settings shared by all cases, without admin_account_id, which differs from case to case.
    nlohmann::json base;
};

}  // namespace

TEST_F(RealServerHub, TwoPromotedAppsThenThisGameInListOrderAndOnlyTheAdministratorWritesThem) {
    std::shared_ptr<NakamaAuthentication> admin;
    const std::string adminId = NewAccount(&admin);
    ASSERT_FALSE(adminId.empty());
    // This game stands in the middle of the list on purpose: its place at the end of the captions
    // then shows that the hub moved it, while the other two keep their order.
    const nlohmann::json apps = {{"owner", adminId},
                                 {"data",
                                  {{{"appName", "Bee Words"}, {"packageName", "com.example.bee"}},
                                   {{"appName", "Klondike"}, {"packageName", kSelf}},
                                   {{"appName", "Ant Farm"}, {"packageName", "com.example.ant"}}}}};
    ASSERT_EQ(SetPromoConfig(apps), 200);
    // A player's session may not write it, nor the owner's own storage write change it.
    EXPECT_NE(SetPromoConfig({{"owner", adminId}, {"data", nlohmann::json::array()}}, admin->Session()->token), 200);
    // This write uses the owner's own session and would empty the list if it were accepted. The
    // captions below confirm that the object still holds the three apps.
    NakamaStorage own(admin, client);
    auto write = own.WriteObjects("config", "promoconfig", R"({"data": []})", READ_PERM::PUBLIC_READ);
    EXPECT_FALSE(Await(write));

    Launch(adminId);
    ASSERT_TRUE(CorePlayGame::OpenHub());
    ASSERT_TRUE(Until([&] { return !hub->buttons.empty(); }));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Play Bee Words", "Play Ant Farm", "Play Klondike"}));
    // rfind with position 0 tests for a prefix, as the name that follows differs for every
    // account.
    EXPECT_EQ(hub->txtWelcome->text.rfind("WELCOME \n", 0), 0u);
    // The last button is the one for this game, so pressing it has to load the game and not open
    // another app.
    hub->buttons.back()->Press();
    ASSERT_TRUE(Until([] { return GameObject::Find("Boot Marker") != nullptr; }));
}

TEST_F(RealServerHub, ANameAnotherAccountHoldsIsRefusedWithTheServersMessage) {
    std::shared_ptr<NakamaAuthentication> other;
    // The account's id is not needed here, only its signed-in session, through which it takes the
    // name.
    NewAccount(&other);
    const std::string taken = Unique("Taken");
    NakamaUserInfo otherInfo(std::make_shared<ServerAccountBackend>(other, client));
    auto rename = otherInfo.UpdateDisplayName(taken);
    // A refused rename also completes with a result, so the exception field has to be checked as
    // well to be sure that the name is now taken.
    ASSERT_TRUE(Await(rename) && !rename.Result()->apiResponseException);

    Launch("00000000-0000-0000-0000-000000000000");  // no promoted apps: the built-in list
    ASSERT_TRUE(CorePlayGame::OpenHub());
    CoreChangeUserName* popup = nullptr;
    // The popup has to exist and its field has to hold the current name. Reading it earlier would
    // give an empty `before` and make the last check meaningless.
    ASSERT_TRUE(Until([&] {
        popup = CoreGame::Locator<CoreChangeUserName>::Instance();
        return popup && !popup->username->text().empty();
    }));
    const std::string before = popup->username->text();
    popup->username->SetText(taken);
    popup->buttonOk->Press();
    // The error text's object is inactive until there is something to show, so its activation
    // marks the server's answer.
    ASSERT_TRUE(Until([&] { return popup->txtError->gameObject().activeSelf(); }));
    // The server's own words (they differ between server versions), shown as they came.
    EXPECT_NE(popup->txtError->text.find("Username is already in use."), std::string::npos) << popup->txtError->text;
    EXPECT_TRUE(popup->isShow);
    // Reads the account again from the server through the launcher's session, so the check does
    // not rest on what the popup or the root remembers.
    auto read = std::make_shared<NakamaUserInfo>(root->NakamaAuthentication(), *root->NakamaClient());
    auto account = read->GetUserInfo();
    ASSERT_TRUE(Await(account));
    EXPECT_EQ(account.Result()->displayName, before) << "the device account keeps its name";
}

TEST_F(RealServerHub, TheLabelOpensTheChangeNamePopupOncePerInstallation) {
    Launch("00000000-0000-0000-0000-000000000000");
    ASSERT_TRUE(Until([&] { return hub->isActiveAndEnabled(); }));
    // Builds the label as a scene would, on a new object each time. The text component is attached
    // in the same frame, before the label has a frame in which to fill it. The Ref is handed back
    // so that the test can destroy this label and build another.
    auto labelScene = [&] {
        auto* wrapper = MainModuleWrapper::Build();
        (void)wrapper;
        auto* go = GameObject::Create("Name");
        auto* label = go->AddComponent<CoreGame::UserNameUI>();
        label->txtUserName = go->AddComponent<ui::Text>();
        return Ref<CoreGame::UserNameUI>(label);
    };
    Ref<CoreGame::UserNameUI> label = labelScene();
    ASSERT_TRUE(Until([&] { return !label->txtUserName->text.empty(); })) << "the label shows the display name";
    EXPECT_EQ(label->gameObject().name, "UI_USERNAME");
    CoreChangeUserName* popup = CoreGame::Locator<CoreChangeUserName>::Instance();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isShow);
    // The count tells a popup that opened once from one that was closed and opened again.
    EXPECT_EQ(popup->showCount, 1);
    popup->Cancel();
    // Gives the popup time to close, so that isShow below can only be true if the second label
    // opened it.
    Step(30);

    // The next start of the same installation: the label no longer opens it.
    Destroy(&label->gameObject());
    // One frame lets the first label go before the second is built. The data folder and the
    // signed-in root stay, which makes this the same installation.
    Step();
    label = labelScene();
    ASSERT_TRUE(Until([&] { return !label->txtUserName->text.empty(); }));
    // A few more frames after the name appears give an unwanted popup the chance to open before
    // its absence is checked.
    Step(5);
    EXPECT_FALSE(popup->isShow);
    EXPECT_EQ(popup->showCount, 1);
}
