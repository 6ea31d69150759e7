#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/ads/CoreGameConfig.h"
#include "services/ads/IAdmobService.h"
#include "services/server/NakamaAuthentication.h"
#include "services/server/NakamaClient.h"
#include "services/server/NakamaUserInfo.h"
#include "services/server/OfflineReason.h"

namespace Script::KestrinModule::Scripts {

// The start-up root of the online services: one for the whole run, kept across scene loads (a
// later copy destroys itself as it wakes). Its account service and ads facade exist as soon as it
// has woken; the start-up chain then signs the device in, reads the account and sets finishInit.
// Without a server host in the settings the account and statistics stay on local stand-ins.
class MainModule : public engine::Cloneable<MainModule> {
public:
    // Set once the start-up chain has run to its end; stays false when it failed.
    bool finishInit = false;
    // Set once the chain has stopped, at its end or not (administrator build, a failure): the
    // launcher then knows that finishInit will not come.
    bool chainEnded = false;
    // Why the game plays without the server: set when the chain's sign-in failed or was refused
    // (the first reason of the run stays); none while signed in or before anything failed.
    OfflineReason offlineReason = OfflineReason::none;
    // The build and ads configuration, set on the template.
    CoreGame::CoreGameConfig coreGameConfig;
    const CoreGame::CoreGameConfig& GameConfig() const { return coreGameConfig; }

    MainModule() = default;
    MainModule(const MainModule& o) : engine::Cloneable<MainModule>(o), coreGameConfig(o.coreGameConfig) {}

    static MainModule* Instance() { return instance.Get(); }
    // Run once the first scene has loaded: makes the root from its template.
    static void OnRuntimeMethodLoad();
    // The "MainModule" template.
    static engine::GameObject* BuildTemplate();

    // Null only in the administrator build (and before the root has woken).
    CoreGame::IAdmobService* AdmobService() const { return admobService_.get(); }
    Scripts::NakamaUserInfo* NakamaUserInfo() const { return nakamaUserInfo_.get(); }
    // The one server client holder (its client is null when no server is set).
    Scripts::NakamaClient* NakamaClient() const { return nakamaClient_.get(); }
    // The device sign-in that every server call of the game runs under; null without a server.
    const std::shared_ptr<Scripts::NakamaAuthentication>& NakamaAuthentication() const { return nakamaAuthentication_; }

    void Awake() override;
    void OnDestroy() override;
    // The root lives in every scene, so every way out (window close, a signal, the quit prompt)
    // passes here: the preferences set on any screen (the login's toggles too) are saved.
    void OnApplicationQuit() override;
    // Starts the start-up chain; nobody waits for it.
    void OnInit();
    // A log line for checking a build's logging; nothing calls it.
    static void Test();
    // Records why the game goes on without the server and, once a run, tells the terminal in words
    // (with `detail`, the failure's own text, where it helps).
    void NoteOffline(OfflineReason reason, const std::string& detail = {});

private:
    engine::Routine StartupChain();

    static inline engine::Ref<MainModule> instance;
    std::unique_ptr<Scripts::NakamaClient> nakamaClient_;
    std::shared_ptr<Scripts::NakamaAuthentication> nakamaAuthentication_;
    std::shared_ptr<AccountBackend> account_;
    std::unique_ptr<Scripts::NakamaUserInfo> nakamaUserInfo_;
    std::unique_ptr<CoreGame::IAdmobService> admobService_;
};

}  // namespace Script::KestrinModule::Scripts
