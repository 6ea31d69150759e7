#include "services/ui/CoreSplashScreen.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "services/content/CoreLocalSave.h"
#include "services/server/CoreConstans.h"
#include "services/root/MainModule.h"
#include "services/server/NakamaAuthentication.h"
#include "services/ui/CorePlayGame.h"
#include "toolkit/base/Locator.h"

namespace CoreGame::Loading {

using Script::KestrinModule::Scripts::MainModule;
using Script::KestrinModule::Scripts::OfflineReason;
using Script::KestrinModule::Scripts::OfflineReasonText;

// The match is exact and case-sensitive: "device" and "1" name the same road, while "Device", "01"
// and "" name none.
std::optional<TypeAuthen> CoreSplashScreen::ParseRoad(std::string_view text) {
    if (text == "none" || text == "0") return TypeAuthen::none;
    if (text == "device" || text == "1") return TypeAuthen::device;
    if (text == "email" || text == "2") return TypeAuthen::email;
    if (text == "custom" || text == "3") return TypeAuthen::custom;
    return std::nullopt;
}

void CoreSplashScreen::Start() {
    coreMusic = CoreGame::Locator<CoreGame::CoreMusic>::Instance();
    if (offlineNotice) offlineNotice->SetActive(false);
    StartCoroutine(StartSplashScreen());
}

engine::Routine CoreSplashScreen::StartSplashScreen() {
    const float giveUpAt = engine::Time::realtimeSinceStartup() + offlineAfter;
    co_await engine::Until{[giveUpAt] {
        const MainModule* root = MainModule::Instance();
        return (root && (root->finishInit || root->chainEnded)) || engine::Time::realtimeSinceStartup() >= giveUpAt;
    }};
    const MainModule* root = MainModule::Instance();
    if (!root || !root->finishInit) {
        // A chain still under way when the wait ran out has had no answer in time.
        StartCoroutine(GoOffline(root ? root->offlineReason : OfflineReason::none));
        co_return;
    }
    switch (type) {
        case TypeAuthen::device: InitQuickPlay(); break;
        case TypeAuthen::email: Init(); break;
        case TypeAuthen::custom: break;
        default: ForcePlay(); break;
    }
    if (disableCoreAudioListener && coreMusic && coreMusic->audioListener) coreMusic->audioListener->SetEnabled(false);
}

engine::Routine CoreSplashScreen::GoOffline(OfflineReason reason) {
    if (reason == OfflineReason::none) reason = OfflineReason::noAnswer;
    if (MainModule* root = MainModule::Instance()) root->NoteOffline(reason);
    engine::Log::Info(std::string("Start-up chain not finished: playing offline, ") + OfflineReasonText(reason));
    if (offlineReason) offlineReason->text = OfflineReasonText(reason);
    if (offlineNotice) offlineNotice->SetActive(true);
    co_await engine::SecondsRealtime{offlineNoticeSeconds};
    ForcePlay();
}

void CoreSplashScreen::PlayOffline(OfflineReason reason) { StartCoroutine(GoOffline(reason)); }

void CoreSplashScreen::ForcePlay() {
    // Covers a control that calls this while the offline notice is showing: the routine's later
    // call then finds left_ set and does not load the scene twice.
    if (left_) return;  // one way out of the launcher
    left_ = true;
    engine::SceneManager::LoadScene(kBootSceneIndex, engine::LoadSceneMode::Single);
}

namespace {
// No server set up: there is nothing to sign in to, and the game is played on this device alone.
bool NoServer() {
    // The tests run from the outside in, each guarding the dereference in the next.
    const MainModule* root = MainModule::Instance();
    return !root || !root->NakamaClient() || !root->NakamaClient()->ClientGame();
}
}  // namespace

void CoreSplashScreen::InitQuickPlay() {
    // This method and Init are public and may be called before the splash has finished waiting, so
    // they check for a server themselves.
    if (NoServer()) ForcePlay();
    else QuickPlayOrOffline();
}

// Quick play leads on to the hub; a sign-in that does not, on a road with no login screen to show
// its error, goes on offline.
engine::Task<> CoreSplashScreen::QuickPlayOrOffline() {
    engine::Ref<CoreSplashScreen> self(this);
    if (!coreLogin) {
        if (!CoreGame::CorePlayGame::OpenHub()) ForcePlay();
        co_return;
    }
    const bool onward = co_await coreLogin->QuickPlay();
    if (!self || onward) co_return;
    // The chain's reason first: quick play is refused for the same one.
    const MainModule* root = MainModule::Instance();
    OfflineReason reason = root ? root->offlineReason : OfflineReason::none;
    if (reason == OfflineReason::none && self->coreLogin) reason = self->coreLogin->failure;
    self->StartCoroutine(self->GoOffline(reason));
}

void CoreSplashScreen::Init() {
    if (NoServer()) ForcePlay();
    else AutoSignIn();
}

void CoreSplashScreen::Save() { CoreGame::CoreLocalSave().Save(kTestSaveKey, kTestSaveText); }

void CoreSplashScreen::Load() { (void)CoreGame::CoreLocalSave().Load(kTestSaveKey); }

// Signs in again with the saved sign-in on an authentication object of its own, whose session is
// dropped: only the saved sign-in changes. Then the login screen.
engine::Task<> CoreSplashScreen::AutoSignIn() {
    engine::Ref<CoreSplashScreen> self(this);
    // With auto-login off, the saved data is not even loaded and the sign-in below is skipped.
    const std::optional<CoreGame::LoginUser> saved =
        CoreGame::CoreConstans::isAutoLogin() ? CoreGame::CoreConstans::LoadSaveData() : std::nullopt;
    MainModule* root = MainModule::Instance();
    if (saved && root && root->NakamaClient()) {
        Script::KestrinModule::Scripts::NakamaAuthentication own(*root->NakamaClient());
        try {
            // An e-mail sign-in needs a saved password, and a missing address is passed as "".
            // Other saved types make no attempt.
            if (saved->typeAuthen == TypeAuthen::email && saved->pass)
                co_await own.AuthenticateWithEmail(saved->email.value_or(""), *saved->pass, saved->username, false);
            else if (saved->typeAuthen == TypeAuthen::device)
                co_await own.AuthenticateDeviceAsync();
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("Automatic sign-in failed: ") + e.what());
        }
    }
    if (!self) co_return;
    // Reached whether the sign-in worked, failed or was skipped; its result does not change the
    // way on.
    if (self->coreLogin) self->coreLogin->Show();
    else self->ForcePlay();
}

}  // namespace CoreGame::Loading
