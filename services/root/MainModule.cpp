/*
 * Builds the start-up object, keeps a single instance of it across scene loads and wires up the
 * game's services from the settings. Awake registers the instance and calls OnInit, which picks
 * the server or the local account backend, starts the ads and launches a coroutine that signs in
 * and reads the user. Server trouble is logged and the game carries on offline.
 */
#include "services/root/MainModule.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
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
    // The empty test matters because two unset ids would compare equal and make an ordinary build
    // the administrator's.
    return !app.empty() && app == s.GetString("admin_application_id");
}
}  // namespace

void MainModule::OnRuntimeMethodLoad() {
    engine::Log::Info("After Scene is loaded and game is running");
    engine::Instantiate(&MainModule::BuildTemplate);
}

engine::GameObject* MainModule::BuildTemplate() {
    auto* go = engine::GameObject::Create("MainModule");
    go->AddComponent<MainModule>()->coreGameConfig = CoreGame::CoreGameConfig::FromSettings(engine::Settings::Current());
    return go;
}

void MainModule::Awake() {
    // A second copy destroys its own object and returns before OnInit, so the services are set up
    // only by the registered instance.
    if (MainModule* current = instance.Get(); current && current != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    OnInit();
}

void MainModule::Test() { engine::Log::Error(" jorv.keld test "); }

void MainModule::OnApplicationQuit() {
    if (instance.RawAddress() == static_cast<const engine::Object*>(this)) engine::Prefs::Current().Save();
}

void MainModule::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the instance still in use.
    if (instance.RawAddress() == static_cast<const engine::Object*>(this)) instance = nullptr;
}

void MainModule::OnInit() {
    nakamaClient_ = std::make_unique<Scripts::NakamaClient>();
    const ServerInfo server = ServerInfo::FromSettings();
    // An exception here must not stop start-up: whether ClientGame() yields a client decides below
    // between the server and local backends.
    try {
        nakamaClient_->Excute(server);
    } catch (const std::exception& e) {
        // No host is a choice; a host, port or scheme the game cannot use is a setting to mend.
        const std::string line = std::string("No game server (") + e.what() + "): account and statistics stay on this device";
        if (server.Ip.empty()) engine::Log::Info(line);
        else engine::Log::Alert(line);
    }
    if (IsAdminBuild()) {
        engine::Log::Error(" runadmin ");
        // StartupChain, which otherwise sets this flag, is not started in this branch, and neither
        // the account nor the ads are created.
        chainEnded = true;
        return;
    }
    if (nakamaClient_->ClientGame()) {
        nakamaAuthentication_ = std::make_shared<Scripts::NakamaAuthentication>(*nakamaClient_);
        account_ = std::make_shared<ServerAccountBackend>(nakamaAuthentication_, *nakamaClient_);
        // Statistics and the account backend share one authentication object, and with it one
        // session.
        Solitaire::Scripts::User_Profile::UseServerStatistics(nakamaAuthentication_, *nakamaClient_);
    } else {
        account_ = std::make_shared<LocalAccountBackend>();
    }
    nakamaUserInfo_ = std::make_unique<Scripts::NakamaUserInfo>(account_);
    admobService_ = std::make_unique<CoreGame::AdmobService>(&coreGameConfig);
    admobService_->Initalize();
    // Started last because the chain dereferences account_ and nakamaUserInfo_.
    StartCoroutine(StartupChain());
}

engine::Routine MainModule::StartupChain() {
    try {
        // A refused sign-in does not stop the chain: the account read signs in once more.
        const Response signIn = co_await account_->AuthenticateDevice();
        co_await nakamaUserInfo_->GetUserInfo();
        // Set only when both awaits finish without an exception, whereas chainEnded is set either
        // way.
        finishInit = true;
        // Tested after the user read because that read may have signed in after all; a session by
        // then means the first refusal no longer counts. With the local backend there is no
        // authentication object, so nothing is noted.
        if (signIn.apiResponseException && nakamaAuthentication_ && !nakamaAuthentication_->Session())
            NoteOffline(OfflineReasonOf(*signIn.apiResponseException), signIn.apiResponseException->message);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Start-up chain failed: ") + e.what());
        NoteOffline(OfflineReasonOf(e), e.what());
    }
    chainEnded = true;
}

void MainModule::NoteOffline(OfflineReason reason, const std::string& detail) {
    // The first reason wins, so the player's log gets at most one offline alert from here.
    if (reason == OfflineReason::none || offlineReason != OfflineReason::none) return;
    offlineReason = reason;
    // A colon in the address marks IPv6, which needs brackets to keep the port apart: "::1" with
    // port 7000 is shown as "[::1]:7000".
    const bool v6 = nakamaClient_ && nakamaClient_->ip.find(':') != std::string::npos;
    const std::string at = !nakamaClient_ ? std::string("?")
                           : (v6 ? "[" + nakamaClient_->ip + "]" : nakamaClient_->ip) + ":" + std::to_string(nakamaClient_->port);
    const std::string why = detail.empty() ? std::string() : " (" + detail + ")";
    switch (reason) {
        case OfflineReason::noAnswer: engine::Log::Alert("no game server at " + at + "; playing offline"); break;
        case OfflineReason::keyRefused:
            engine::Log::Alert("the game server at " + at + " refused the game's key (server_key in the settings); playing offline");
            break;
        case OfflineReason::noSecureConnection:
            engine::Log::Alert("no secure connection to the game server at " + at + why + "; playing offline");
            break;
        default: engine::Log::Alert("the game server at " + at + " answered with an error" + why + "; playing offline"); break;
    }
}

}  // namespace Script::KestrinModule::Scripts
