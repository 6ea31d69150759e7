#include "services/ui/CoreSplashScreen.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "services/server/CoreConstans.h"
#include "services/server/MainModule.h"
#include "toolkit/base/Locator.h"

namespace CoreGame::Loading {

using Script::KestrinModule::Scripts::MainModule;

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
        StartCoroutine(GoOffline());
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

engine::Routine CoreSplashScreen::GoOffline() {
    engine::Log::Info("Start-up chain not finished: playing offline");
    if (offlineNotice) offlineNotice->SetActive(true);
    co_await engine::SecondsRealtime{offlineNoticeSeconds};
    ForcePlay();
}

void CoreSplashScreen::ForcePlay() {
    if (left_) return;  // one way out of the launcher
    left_ = true;
    engine::SceneManager::LoadScene(kBootSceneIndex, engine::LoadSceneMode::Single);
}

// The play hub comes with its own screen; until then quick play goes straight into the game (the
// root has already signed the device in).
void CoreSplashScreen::InitQuickPlay() { ForcePlay(); }

void CoreSplashScreen::Init() { AutoSignIn(); }

engine::Task<> CoreSplashScreen::AutoSignIn() {
    engine::Ref<CoreSplashScreen> self(this);
    // TODO sign in again with the saved sign-in
    if (self) self->ForcePlay();  // the login screen comes later: into the game meanwhile
    co_return;
}

}  // namespace CoreGame::Loading
