// The play hub of the launcher against the fake game server: the promoted apps it lists, its
// fallbacks, its wait for the list, the change-name popup and what a promoted app's button opens.

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenes/HubSceneData.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/os/Os.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "services/root/MainModule.h"
#include "services/server/NakamaAuthentication.h"
#include "services/ui/CoreChangeUserName.h"
#include "services/ui/CorePlayGame.h"
#include "services/ui/CoreRemoteConfig.h"
#include "services/ui/CoreUI.h"
#include "services/ui/PlayGameButton.h"
#include "services/ui/UserNameUI.h"
#include "tests/app/scenes/LauncherHub.h"
#include "tests/services/ui/ClickOn.h"
#include "tests/services/ui/OnlineFixture.h"
#include "toolkit/base/Locator.h"
#include "toolkit/ui/UiKit.h"

using namespace engine;
using CoreGame::CoreChangeUserName;
using CoreGame::CorePlayGame;
using CoreGame::CoreRemoteConfig;
using CoreGame::PlayGameButton;
using fakes::FakeGameServer;
using Script::KestrinModule::Scripts::MainModule;

namespace {

// The account that owns the promoted list. The settings and SetStoredValue must use the same id,
// or the hub would look for the list under another owner.
constexpr const char* kAdmin = "4ec4f126-3f9d-4a1e-9e4e-5c1a2b3c4d5e";
constexpr const char* kSelf = "com.example.klondike";

// Builds the list in the form the hub reads: one pair {"Bee", "com.example.bee"} gives
// {"data":[{"appName":"Bee","packageName":"com.example.bee","url":"none"}]}.
std::string Apps(const std::vector<std::pair<std::string, std::string>>& apps) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, id] : apps) list.push_back({{"appName", name}, {"packageName", id}, {"url", "none"}});
    return nlohmann::json{{"data", list}}.dump();
}

// A new device session that has expired already, so the next call must sign in again.
Task<> SignInAgain(std::shared_ptr<Script::KestrinModule::Scripts::NakamaAuthentication> auth, bool* done) {
    // The flag is set only once the sign-in has completed; if it throws, the flag stays false and
    // the caller's wait fails. The coroutine holds its own shared pointer to auth, but the flag
    // must outlive it.
    co_await auth->AuthenticateDeviceAsync();
    *done = true;
}

// The launcher's hub as scene 0 (with the UI root and the start-up root), a marker as scene 1.
class HubTest : public OnlineFixture, protected hubtest::LauncherHub {
protected:
    HubTest() {
        // Starts from the fake server's own settings and replaces only the fields the hub tests
        // depend on, so the rest still leads to the fake.
        nlohmann::json s = nlohmann::json::parse(fake.SettingsJson());
        s["application_id"] = kSelf;
        s["admin_application_id"] = "com.example.klondike.admin";
        s["admin_account_id"] = kAdmin;
        s["product_name"] = "Klondike";
        settings.LoadText(s.dump());
        RegisterLauncherScenes();
    }
    ~HubTest() override {
        // Both hooks are global and may hold lambdas that refer to locals of a finished test body,
        // so they are reset before another frame runs.
        os::SetUrlOpener(nullptr);
        os::SetAppQuery(nullptr);
        DestroyRoots();
        // Destroy takes effect at the next frame, so one more step removes the roots while the
        // fixture's server and settings still exist.
        Step();
    }

    // Loads the launcher with `fallback` as its built-in list; the start-up root signs the device in.
    void Launch(const std::string& fallback = Apps({{"Klondike", kSelf}})) {
        // The scene comes first because loading it builds the hub and the config that the locator
        // then returns. They are fetched anew at each launch, as a test may launch several times.
        ASSERT_TRUE(SceneManager::LoadScene(0));
        config = CoreGame::Locator<CoreRemoteConfig>::Instance();
        hub = CoreGame::Locator<CorePlayGame>::Instance();
        ASSERT_TRUE(config && hub);
        // Set before the roots start, so the fallback is in place before any read of the list can
        // end.
        config->appDatasLocal = fallback;
        StartRoots();
        ASSERT_TRUE(Until([&] { return root->finishInit; }));
    }
    // Opens the hub and waits for its buttons.
    void OpenAndBuild() {
        ASSERT_TRUE(CorePlayGame::OpenHub());
        // The buttons are built some frames after the hub opens, once the list has been read, so
        // callers can index them only after this wait.
        ASSERT_TRUE(Until([&] { return !hub->buttons.empty(); })) << "the hub's buttons never came";
    }
    CoreChangeUserName* Popup() const { return CoreGame::Locator<CoreChangeUserName>::Instance(); }

    Ref<CoreRemoteConfig> config;
};

}  // namespace

TEST_F(HubTest, PromotedAppsComeInListOrderThenThisGameWhichStartsTheGame) {
    // This game stands in the middle of the stored list on purpose: Bee, Klondike, Ant must come
    // out as Bee, Ant, Klondike.
    fake.SetStoredValue(kAdmin, "config", "promoconfig",
                        Apps({{"Bee Words", "com.example.bee"}, {"Klondike", kSelf}, {"Ant Farm", "com.example.ant"}}));
    Launch();
    OpenAndBuild();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Play Bee Words", "Play Ant Farm", "Play Klondike"}));
    for (size_t i = 0; i < hub->buttons.size(); ++i) {
        auto* view = hub->buttons[i]->gameObject().GetComponent<PlayGameButton>();
        // True for all but the last button: with three buttons, 0 and 1 are promoted and 2 is this
        // game.
        const bool promoted = i + 1 < hub->buttons.size();
        EXPECT_EQ(view->image->sprite, view->sprites[promoted ? 1 : 0]) << i;
        EXPECT_EQ(view->ads->activeSelf(), promoted) << i;
        // Holds when button 0 has sibling index 0 and the others have a higher one.
        EXPECT_EQ(hub->buttons[i]->gameObject().transform().GetSiblingIndex() > 0, i > 0) << "laid out in order";
    }
    const std::string name = fake.DisplayName(root->NakamaAuthentication()->Session()->userId);
    EXPECT_EQ(hub->txtWelcome->text, "WELCOME \n" + name);
    // Without this, a bare greeting with no name would pass the comparison above.
    EXPECT_FALSE(name.empty());
    ASSERT_TRUE(Popup());
    EXPECT_TRUE(Popup()->isShow) << "the change-name popup opens over the hub at once";
    EXPECT_EQ(prefs.GetInt("CHANGE_USERNAME"), 1);
    // One line for the whole build, although three buttons were made.
    EXPECT_EQ(LogCount("jorv.keld AddGameButton"), 1);

    // The last button is this game's own, and the marker found two frames later belongs to scene
    // 1.
    hub->buttons.back()->Press();
    Step(2);
    EXPECT_TRUE(GameObject::Find("Boot Marker"));
}

TEST_F(HubTest, AMissingEmptyOrFailedReadGivesTheFallbackAndABadListOnlyThisGame) {
    const std::string fallback = Apps({{"Fallback", "com.example.fallback"}, {"Klondike", kSelf}});
    struct Case {
        const char* what;
        std::optional<std::string> stored;  // none: no object
        bool readFails;
        std::vector<std::string> captions;
    };
    // There are two outcomes. When no value can be had, the fallback list is shown; when a value
    // arrives but yields no other app, only this game is shown and the fallback is not used.
    const Case cases[] = {
        {"no object", std::nullopt, false, {"Play Fallback", "Play Klondike"}},
        {"empty value", "", false, {"Play Fallback", "Play Klondike"}},
        {"read fails", Apps({{"Bee", "com.example.bee"}}), true, {"Play Fallback", "Play Klondike"}},
        {"empty list", R"({"data": []})", false, {"Play Klondike"}},
        {"not JSON", "{{{", false, {"Play Klondike"}},
        {"a record of another form", R"({"data": [{"appName": 5}]})", false, {"Play Klondike"}},
        {"only this game", Apps({{"Klondike", kSelf}}), false, {"Play Klondike"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing in the loop takes a stored value away again, so the case without an object has
        // to come first.
        if (c.stored) fake.SetStoredValue(kAdmin, "config", "promoconfig", *c.stored);
        // The fault must be set before Launch, which starts the read. Bee is stored in this case,
        // so its absence from the captions shows that the read did fail.
        if (c.readFails) fake.SetFault("POST /v2/storage", FakeGameServer::Fault::ErrorReply, 500);
        Launch(fallback);
        OpenAndBuild();
        EXPECT_EQ(Captions(), c.captions);
        // The flag is also set after a failed read; it means that the wait is over, not that a
        // list came.
        EXPECT_TRUE(config->readEnded);
        fake.ClearFaults();
    }
}

TEST_F(HubTest, TheButtonsComeTheFrameAfterALateListArrives) {
    fake.SetStoredValue(kAdmin, "config", "promoconfig", Apps({{"Bee", "com.example.bee"}}));
    // Held before the launch, so that the read of the list is caught and stays unanswered until
    // ReleaseAll.
    fake.Hold("POST /v2/storage");
    Launch();
    ASSERT_TRUE(CorePlayGame::OpenHub());
    // "WELCOME \n" has 9 characters, so more than 10 means that the name has arrived. The hub is
    // then up and running while the list is still held back.
    ASSERT_TRUE(Until([&] { return hub->txtWelcome->text.size() > 10; }));
    // Gives the hub 20 frames in which buttons could wrongly appear.
    Step(20);
    EXPECT_TRUE(hub->buttons.empty()) << "nothing before the list has been read";
    EXPECT_FALSE(config->AppDatas());
    fake.ReleaseAll();
    ASSERT_TRUE(Until([&] { return config->readEnded; }));
    // A single step is the point of the test: the buttons must be there one frame after readEnded
    // is seen.
    Step();
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Play Bee", "Play Klondike"}));
}

TEST_F(HubTest, ChangeNameShowsARefusalUnchangedClosesWithoutAReplyAndRefreshesTheLabel) {
    Launch();
    OpenAndBuild();
    CoreChangeUserName* popup = Popup();
    ASSERT_TRUE(popup);
    // The name arrives some frames after the popup opens; waiting for it keeps it from being mixed
    // up with the text typed below.
    ASSERT_TRUE(Until([&] { return !popup->username->text().empty(); })) << "filled with the display name";
    const std::string welcome = hub->txtWelcome->text;
    EXPECT_EQ(welcome, "WELCOME \n" + popup->username->text());

    // A label of the scene: found under its lookup name.
    auto* labelObject = GameObject::Create("Name Label");
    auto* label = labelObject->AddComponent<CoreGame::UserNameUI>();
    label->txtUserName = labelObject->AddComponent<ui::Text>();
    ASSERT_TRUE(Until([&] { return !label->txtUserName->text.empty(); }));

    // Refused: the server's message as it stands; selecting the field clears it.
    fake.SetFault("PUT /v2/account", FakeGameServer::Fault::ErrorReply, 400, "Username is already in use.");
    popup->username->SetText("Taken");
    popup->buttonOk->Press();
    ASSERT_TRUE(Until([&] { return popup->txtError->gameObject().activeSelf(); }));
    EXPECT_EQ(popup->txtError->text, "Username is already in use.");
    EXPECT_TRUE(popup->isShow);
    // Selecting the field must both hide the message and empty its text.
    popup->username->ActivateInputField();
    EXPECT_FALSE(popup->txtError->gameObject().activeSelf());
    EXPECT_EQ(popup->txtError->text, "");
    popup->username->DeactivateInputField();
    // The refusal has to be lifted before the second press, or the new name would be turned down
    // as well.
    fake.ClearFaults();

    // Accepted: the popup closes and the label shows the new name; the welcome line keeps the old.
    popup->username->SetText("Zed Nine");
    popup->buttonOk->Press();
    // Waits on the label rather than the popup, so that the new name is known to have reached
    // other parts of the scene.
    ASSERT_TRUE(Until([&] { return label->txtUserName->text == "Zed Nine"; }));
    EXPECT_FALSE(popup->isShow);
    EXPECT_EQ(fake.DisplayName(root->NakamaAuthentication()->Session()->userId), "Zed Nine");
    EXPECT_EQ(hub->txtWelcome->text, welcome);
    // The popup stops counting as shown when it closes, but its object goes inactive only after
    // sliding out, which 30 frames cover.
    Step(30);
    EXPECT_FALSE(popup->gameObject().activeInHierarchy()) << "back in its pool after the slide";

    // No session can be made: the popup closes.
    CoreChangeUserName* again = CoreChangeUserName::Open();
    ASSERT_EQ(again, popup) << "the pooled popup, not a second one";
    Step(5);
    // The order matters. A negative lifetime makes the next token expired from birth, and signing
    // in again swaps it for the valid session. Only then are sign-in requests dropped; done
    // earlier, that would make SignInAgain itself fail.
    fake.SetTokenLifetime(std::chrono::seconds(-1));
    bool signedIn = false;
    SignInAgain(root->NakamaAuthentication(), &signedIn);
    ASSERT_TRUE(Until([&] { return signedIn; }));
    fake.SetFault("POST /v2/account/authenticate", FakeGameServer::Fault::Drop);
    again->username->SetText("Nobody");
    again->buttonOk->Press();
    ASSERT_TRUE(Until([&] { return !again->isShow; }));
    // A lost session closes the popup without a message, unlike a refusal, which keeps it open.
    EXPECT_FALSE(again->txtError->gameObject().activeSelf());
}

TEST_F(HubTest, APromotedAppOpensItsStorePageUnlessTheDesktopHasIt) {
    const std::string page = "https://play.google.com/store/apps/details?id=com.example.bee";
    std::vector<std::string> opened;
    // Records each address instead of opening a browser, and reports success.
    os::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* id;
        int answer;  // 0 not installed, 1 installed, 2 the query raises
        std::vector<std::string> opened;
        bool installed;
    };
    // The opened column holds what OpenPromotedApp opens while the app is not installed. The last
    // id has characters no package name may have, so it must open nothing.
    const Case cases[] = {
        {"com.example.bee", 0, {page}, false},
        {"com.example.bee", 2, {page}, false},
        {"com.example.bee", 1, {}, true},
        {"not an id; rm -rf", 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.answer));
        // Set anew in each round, because the lambda refers to that round's case.
        os::SetAppQuery([&](const std::string&) -> bool {
            if (c.answer == 2) throw std::runtime_error("no package manager");
            return c.answer == 1;
        });
        opened.clear();
        log.clear();
        EXPECT_EQ(CorePlayGame::isInstallAppAndroid(c.id), c.installed);
        EXPECT_EQ(opened, c.answer == 2 ? c.opened : std::vector<std::string>{}) << "only a failed query opens the store";
        // Counted before OpenPromotedApp runs, since that call may query again and add to the log.
        EXPECT_EQ(LogCount("exception no package manager"), c.answer == 2 ? 1 : 0);
        opened.clear();
        CorePlayGame::OpenPromotedApp(c.id);
        // For answer 1 the column is empty, as the query alone opens nothing, yet the page is
        // expected here because the app cannot be started.
        EXPECT_EQ(opened, c.answer == 1 ? std::vector<std::string>{page} : c.opened)
            << "an installed app that will not start gets its store page";
    }

    // Through the hub's own button.
    os::SetAppQuery([](const std::string&) { return false; });
    fake.SetStoredValue(kAdmin, "config", "promoconfig", Apps({{"Bee", "com.example.bee"}}));
    Launch();
    OpenAndBuild();
    opened.clear();
    // The promoted app comes before this game, so the front button is Bee. No step follows: the
    // page must open during the press itself.
    hub->buttons.front()->Press();
    EXPECT_EQ(opened, std::vector<std::string>{page});
}
