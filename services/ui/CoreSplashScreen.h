#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/ui/Text.h"
#include "services/server/OfflineReason.h"
#include "services/server/TypeAuthen.h"
#include "services/ui/CoreLogin.h"
#include "services/ui/CoreMusic.h"

namespace CoreGame::Loading {

using Script::KestrinModule::Scripts::TypeAuthen;

// The launcher splash. Waits for the start-up root's chain, then takes its sign-in road: device
// (quick play), e-mail (automatic sign-in, then the login screen), custom (nothing), none (the boot
// loading screen at once). The game never waits on the network: when the chain stops without
// finishing or `offlineAfter` seconds pass, a short "Playing offline" notice shows with its reason in
// words and the boot loading screen follows, also when quick play's own device sign-in fails. A
// sign-in leads on to the play hub (CorePlayGame::OpenHub) when the scene has one.
class CoreSplashScreen : public engine::Cloneable<CoreSplashScreen> {
public:
    static constexpr int kBootSceneIndex = 1;
    static constexpr const char* kOfflineText = "Playing offline";

    TypeAuthen type = TypeAuthen::device;
    bool disableCoreAudioListener = false;
    engine::Ref<CoreGame::CoreMusic> coreMusic;  // from the instance registry at start
    engine::Ref<CoreLogin> coreLogin;
    engine::Ref<engine::GameObject> offlineNotice;  // shown when the game goes on offline
    engine::Ref<engine::ui::Text> offlineReason;    // the notice's line that says why
    float offlineAfter = 10.0f;        // real seconds the splash waits for the chain at most
    float offlineNoticeSeconds = 1.5f;  // how long the notice shows before the game goes on

    void Start() override;

    // Loads the boot loading screen as the one scene.
    void ForcePlay();
    // The offline notice with `reason`, then the game: the way in when no sign-in can be made.
    void PlayOffline(Script::KestrinModule::Scripts::OfflineReason reason);
    // Quick play: the play hub over the device sign-in (the boot loading screen without a hub).
    void InitQuickPlay();
    // The e-mail road: signs in again with the saved sign-in when auto-login is on, then the login
    // screen.
    void Init();
    // Write the local save "test" with a fixed text, and read it back; free for controls.
    void Save();
    void Load();
    static constexpr const char* kTestSaveKey = "test";
    static constexpr const char* kTestSaveText = "this is a test string";

    // The road named by a setting: "none", "device", "email", "custom" (or 0 to 3); none when the text
    // names no road.
    static std::optional<TypeAuthen> ParseRoad(std::string_view text);

private:
    engine::Routine StartSplashScreen();
    engine::Routine GoOffline(Script::KestrinModule::Scripts::OfflineReason reason);
    engine::Task<> AutoSignIn();
    engine::Task<> QuickPlayOrOffline();
    bool left_ = false;
};

}  // namespace CoreGame::Loading
