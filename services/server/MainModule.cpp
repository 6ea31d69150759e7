/*
 * Brings up the online services once per run: server client, account backend, user info, ads, then
 * the sign-in chain. Waking claims the single instance and builds the services in one go, while
 * the chain continues as a coroutine and reports through two flags. Whether a server client exists
 * decides between the server and the local account backend.
 */
#include "services/server/MainModule.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"
#include "services/ads/AdmobService.h"
#include "services/server/ServerAccountBackend.h"
#include "services/server/ServerStatsBackend.h"

namespace Script::KestrinModule::Scripts {

namespace {
// The administrator build shares the game's code but never signs in or shows ads.
bool IsAdminBuild() {
    const engine::Settings& s = engine::Settings::Current();
    const std::string app = s.GetString("application_id");
    // Without the empty check, two unset ids would be equal and the game would pass for the
    // administrator build.
    return !app.empty() && app == s.GetString("admin_application_id");
}
}  // namespace

void MainModule::OnRuntimeMethodLoad() {
    engine::Log::Info("After Scene is loaded and game is running");
    engine::Instantiate(&MainModule::BuildTemplate);
}

engine::GameObject* MainModule::BuildTemplate() {
    auto* go = engine::GameObject::Create("MainModule");
    // The copy constructor carries over only this configuration, so an instance starts with both
    // flags false and no services.
    go->AddComponent<MainModule>()->coreGameConfig = CoreGame::CoreGameConfig::FromSettings(engine::Settings::Current());
    return go;
}

void MainModule::Awake() {
    // A second copy leaves before OnInit, so no second client, ads service or sign-in is started.
    if (MainModule* current = instance.Get(); current && current != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    OnInit();
}

void MainModule::Test() { engine::Log::Error(" jorv.keld test "); }

void MainModule::OnDestroy() {
    // A duplicate that destroyed itself in Awake comes through here too; the comparison keeps it
    // from clearing the surviving root's reference.
    if (instance.RawAddress() == static_cast<const engine::Object*>(this)) instance = nullptr;
}

void MainModule::OnInit() {
    nakamaClient_ = std::make_unique<Scripts::NakamaClient>();
    try {
        nakamaClient_->Excute(ServerInfo::FromSettings());
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("No game server (") + e.what() + "): account and statistics stay on this device");
    }
    if (IsAdminBuild()) {
        engine::Log::Error(" runadmin ");
        // Set here because the chain is not started in this build, and a launcher waiting for it
        // would wait forever.
        chainEnded = true;
        return;
    }
    if (nakamaClient_->ClientGame()) {
        nakamaAuthentication_ = std::make_shared<Scripts::NakamaAuthentication>(*nakamaClient_);
        account_ = std::make_shared<ServerAccountBackend>(nakamaAuthentication_, *nakamaClient_);
        Solitaire::Scripts::User_Profile::UseServerStatistics(nakamaAuthentication_, *nakamaClient_);
    } else {
        account_ = std::make_shared<LocalAccountBackend>();
    }
    // Needs account_ from either branch above, and must exist before the chain, which uses both.
    nakamaUserInfo_ = std::make_unique<Scripts::NakamaUserInfo>(account_);
    admobService_ = std::make_unique<CoreGame::AdmobService>(&coreGameConfig);
    admobService_->Initalize();
    StartCoroutine(StartupChain());
}

engine::Routine MainModule::StartupChain() {
    try {
        co_await account_->AuthenticateDevice();  // a refused sign-in does not stop the chain
        co_await nakamaUserInfo_->GetUserInfo();
        finishInit = true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Start-up chain failed: ") + e.what());
    }
    // Set after finishInit with no suspension between, so whoever sees this flag can take
    // finishInit as final.
    chainEnded = true;
}

}  // namespace Script::KestrinModule::Scripts
