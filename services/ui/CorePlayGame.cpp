/*
 * Runs the play hub, from finding it in the scene to starting whichever game the player picks.
 * OpenHub looks the hub up in the registry and calls Show, which slides it in, awaits the device
 * account and, once it has one, calls Init. Init starts the AddGameButton routine, which waits for
 * the remote configuration and then builds the buttons through AddButton from pooled objects.
 * Promoted apps lead to OpenPromotedApp, which launches the app or opens its store page; this
 * game's button loads the boot scene.
 */
#include "services/ui/CorePlayGame.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/core/SceneManager.h"
#include "engine/os/Os.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/ui/CoreChangeUserName.h"
#include "services/ui/CoreRemoteConfig.h"
#include "services/ui/CoreTweenPosition.h"
#include "services/ui/DeviceAccount.h"
#include "services/ui/PlayGameButton.h"
#include "toolkit/base/Locator.h"

namespace CoreGame {

namespace {

const char* kWelcome = "WELCOME \n";

// What the desktop says of an app: installed, not, or the query raised.
enum class Installed { yes, no, error };

// Turns a raised query into a third answer, so callers can tell "not installed" from "could not
// find out".
Installed QueryInstalled(const std::string& packageName) {
    try {
        return engine::os::IsAppInstalled(packageName) ? Installed::yes : Installed::no;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("exception ") + e.what());
        return Installed::error;
    }
}

}  // namespace

bool CorePlayGame::OpenHub() {
    CorePlayGame* hub = Locator<CorePlayGame>::Instance();
    if (!hub || !hub->isActiveAndEnabled()) {
        engine::Log::Warning("no play hub in this scene");
        return false;
    }
    // The task isn't awaited: OpenHub returns true as soon as the hub is asked to show, whether or
    // not an account is then found.
    hub->Show();
    return true;
}

void CorePlayGame::Awake() {
    Locator<CorePlayGame>::Set(this);
    tweenPosition = gameObject().GetComponent<CoreTweenPosition>();
}

void CorePlayGame::Start() { coreChangeUserName = Locator<CoreChangeUserName>::Instance(); }

engine::Task<> CorePlayGame::Show() {
    // Taken before the await, because the hub may be destroyed while the account is read; members
    // are reached through it afterwards.
    engine::Ref<CorePlayGame> self(this);
    if (tweenPosition) tweenPosition->Show();
    std::shared_ptr<Script::KestrinModule::Scripts::UserInfo> user = co_await ReadDeviceAccount("play hub");
    if (!self) co_return;
    if (!user) co_return;
    self->userInfo = user;
    if (self->txtWelcome) self->txtWelcome->text = kWelcome + user->displayName;
    self->Init();
}

void CorePlayGame::Init() {
    buttons.clear();
    if (btnChangeUsername) {
        // Init runs on each successful Show, so the old listener goes first; otherwise one click
        // would open the popup several times.
        btnChangeUsername->onClick.RemoveAllListeners();
        btnChangeUsername->onClick.AddListener([] { CoreChangeUserName::Open(); });
    }
    StartCoroutine(AddGameButton());
    engine::Prefs::Current().SetInt("CHANGE_USERNAME", 1);
    if (CoreChangeUserName* popup = CoreChangeUserName::Open()) coreChangeUserName = popup;
}

engine::Routine CorePlayGame::AddGameButton() {
    engine::Log::Info("jorv.keld AddGameButton");
    // The read ends once, with a list or without one; this game's button comes either way.
    co_await engine::Until{[this] { return coreRemoteConfig && coreRemoteConfig->readEnded; }};
    const std::string self = engine::Settings::Current().GetString("application_id");
    if (const auto& list = coreRemoteConfig->AppDatas()) {
        for (const PromoConfig& app : *list) {
            // This game gets its own button after the loop, so its entry in the promoted list is
            // passed over.
            if (app.packageName == self) continue;
            engine::ui::Button* b = AddButton("Play " + app.appName, 1, true);
            // No button means the template, the panel, the spawn or the Button component is
            // lacking, so the remaining apps are given up too.
            if (!b) break;
            // The id is copied into the listener, so a later click doesn't depend on the list
            // still being there.
            b->onClick.AddListener([id = app.packageName] { OpenPromotedApp(id); });
        }
    }
    const std::string product = engine::Settings::Current().GetString("product_name", "Klondike");
    if (engine::ui::Button* b = AddButton("Play " + product, 0, false))
        b->onClick.AddListener([ref = engine::Ref<CorePlayGame>(this)] {
            if (ref) ref->PlayThisGame();
        });
}

// Returns the button without a click action, for the caller to bind, or null when there is none.
// Spawned objects may have been used before, so position, scale, caption and listeners are set
// afresh.
engine::ui::Button* CorePlayGame::AddButton(const std::string& caption, int face, bool badge) {
    if (!btnScene || !contentPanel) {
        engine::Log::Warning("play hub: no button template or panel");
        return nullptr;
    }
    engine::GameObject* go = engine::Pools::Get(kPoolName).Spawn(btnScene->gameObject(), &contentPanel->transform());
    if (!go) return nullptr;
    go->transform().localPosition = {};
    go->transform().localScale = {1, 1, 1};
    go->SetActive(true);
    // Puts the object after its siblings, so the buttons stand in the order of the calls even when
    // the pool hands back an older object.
    go->transform().SetAsLastSibling();
    if (go->transform().childCount() > 0)
        if (auto* text = go->transform().GetChild(0)->gameObject().GetComponent<engine::ui::Text>()) text->text = caption;
    if (auto* view = go->GetComponent<PlayGameButton>()) {
        view->Init(face);
        view->SetAds(badge);
    }
    auto* button = go->GetComponent<engine::ui::Button>();
    if (button) {
        // Without this, a reused button would also run the action of its earlier use.
        button->onClick.RemoveAllListeners();
        buttons.emplace_back(button);
    }
    return button;
}

void CorePlayGame::PlayThisGame() {
    // A second click while the scene is loading does nothing; the flag is never cleared here.
    if (leaving_) return;
    leaving_ = true;
    engine::SceneManager::LoadScene(kBootSceneIndex, engine::LoadSceneMode::Single);
}

// Refreshes the account and the welcome line only. It doesn't call Init, so no buttons are built
// and no popup opens.
engine::Task<> CorePlayGame::UpdateName() {
    engine::Ref<CorePlayGame> self(this);
    std::shared_ptr<Script::KestrinModule::Scripts::UserInfo> user = co_await ReadDeviceAccount("play hub");
    if (!self || !user) co_return;
    self->userInfo = user;
    if (self->txtWelcome) self->txtWelcome->text = kWelcome + user->displayName;
}

void CorePlayGame::Hide() {
    if (tweenPosition) tweenPosition->Hide();
}

void CorePlayGame::InitWithScene() {
    const int count = engine::SceneManager::sceneCountInBuildSettings();
    for (int index = 1; index < count; ++index) {
        std::string name = engine::SceneManager::SceneNameByBuildIndex(index);
        if (name.empty()) continue;
        // Cuts a scene path down to its bare name: "Scenes/Level1.unity" becomes "Level1.unity"
        // here and "Level1" on the next line. A dot in first place is kept, so the name can't end
        // up empty that way.
        if (const size_t slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
        if (const size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
        if (engine::ui::Button* b = AddButton("Play " + name, 0, false))
            b->onClick.AddListener([index] { engine::SceneManager::LoadScene(index, engine::LoadSceneMode::Single); });
    }
}

bool CorePlayGame::isInstallAppAndroid(const std::string& packageName) {
    const Installed answer = QueryInstalled(packageName);
    // Only a failed query opens the store page; a plain "not installed" just returns false and
    // leaves the next step to the caller.
    if (answer == Installed::error) OpenStorePage(packageName);
    return answer == Installed::yes;
}

bool CorePlayGame::OpenStorePage(const std::string& packageName) {
    // Checked before the id is put into a link, so a malformed one never reaches the URL.
    if (!engine::os::IsPackageId(packageName)) {
        engine::Log::Warning("not an app id: no store page opened");
        return false;
    }
    std::string link = engine::Settings::Current().GetString(
        "promo_store_link", "https://play.google.com/store/apps/details?id={0}");
    // A link with {0} gets the id in place of those three characters; one without gets it at the
    // end. With "com.a.b", both "id={0}" and "id=" give "id=com.a.b".
    if (const size_t at = link.find("{0}"); at != std::string::npos) link.replace(at, 3, packageName);
    else link += packageName;
    return engine::os::OpenURL(link);
}

void CorePlayGame::OpenPromotedApp(const std::string& packageName) {
    if (!engine::os::IsPackageId(packageName)) {
        engine::Log::Warning("promoted app without a valid app id: nothing opened");
        return;
    }
    switch (QueryInstalled(packageName)) {
        case Installed::yes:
            // An app can be reported as installed and still fail to start; the store page is then
            // the fallback, as it is for a failed query.
            if (!engine::os::LaunchApp(packageName)) OpenStorePage(packageName);
            break;
        case Installed::no:
        case Installed::error: OpenStorePage(packageName); break;
    }
}

}  // namespace CoreGame
