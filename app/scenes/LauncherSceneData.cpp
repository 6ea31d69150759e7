#include "app/scenes/HubSceneData.h"
#include "app/scenes/LoginSceneData.h"
#include "app/scenes/ScreenKit.h"
#include "app/scenes/Scenes.h"
#include "toolkit/ui/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ui/CoreMusic.h"
#include "services/ui/CorePlayGame.h"
#include "services/ui/CoreSplashScreen.h"

using namespace engine;
using namespace scenekit;
using namespace uikit;
using CoreGame::CoreMusic;
using CoreGame::Loading::CoreSplashScreen;

namespace {
// Where a sign-in on the launcher leads: the play hub, or the game in a scene without one.
void OpenPlayHub(const Ref<CoreSplashScreen>& splash) {
    if (!CoreGame::CorePlayGame::OpenHub() && splash) splash->ForcePlay();
}
}  // namespace

void BuildLauncherScene(Scene&) {
    MakeCamera();

    // The launcher's ear and its two sources; in this game the listener is switched off as it wakes.
    auto* audio = GameObject::Create("Core Music");
    auto* music = audio->AddComponent<CoreMusic>();
    auto* musicSource = GameObject::Create("Music", &audio->transform())->AddComponent<AudioSource>();
    musicSource->bus = AudioBus::Music;
    musicSource->loop = true;
    music->music = musicSource;
    music->sound = GameObject::Create("Sound", &audio->transform())->AddComponent<AudioSource>();
    music->audioListener = GameObject::Create("Audio Listener", &audio->transform())->AddComponent<AudioListener>();

    auto* canvas = MakeCanvas("Launcher Canvas", 0);
    Felt(canvas);
    AddTitle(canvas, 360);

    auto* splash = canvas->AddComponent<CoreSplashScreen>();
    const std::string road = Settings::Current().GetString("launcher_sign_in", "device");
    if (auto type = CoreSplashScreen::ParseRoad(road)) splash->type = *type;
    else {
        Log::Alert("launcher_sign_in \"" + road + "\" names no sign-in road: going straight into the game");
        splash->type = CoreGame::Loading::TypeAuthen::none;
    }

    const Ref<CoreSplashScreen> splashRef(splash);
    splash->coreLogin = BuildLoginScreens(canvas, [splashRef] { OpenPlayHub(splashRef); });
    splash->coreLogin->playOffline = [splashRef](Script::KestrinModule::Scripts::OfflineReason reason) {
        if (splashRef) splashRef->PlayOffline(reason);
    };

    // A pill low on the screen, shown only when the game goes on without the server: what, and why.
    auto* notice = RoundedRect(canvas, "Offline Notice", {0.5f, 0.0f}, {0, 420}, {820, 170}, Color{0, 0, 0, 0.55f}, 32);
    Label(&notice->gameObject(), "Text", CoreSplashScreen::kOfflineText, 48, true, {0.5f, 0.5f}, {0, 30}, {780, 70});
    splash->offlineReason =
        Label(&notice->gameObject(), "Reason", "", 34, false, {0.5f, 0.5f}, {0, -38}, {780, 56});
    splash->offlineNotice = &notice->gameObject();

    BuildPlayHub(canvas);
}
