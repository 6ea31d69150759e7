/*
 * Runs the real scenes with a headless renderer, so that a benchmark can drive the game by calls.
 * The constructor installs preferences, settings, screen and app, then loads the first scene;
 * after that, game time moves only through Step and StartClassic. Preferences, settings and scenes
 * are reached through process-wide state, so two instances alive at once would replace each
 * other's.
 */
#include "bench/HeadlessGame.h"

#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/scenes/Scenes.h"
#include "engine/ads/AdOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderers.h"
#include "engine/store/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "table/board/SolitaireGameplayController.h"
#include "toolkit/base/Locator.h"

namespace bench {

namespace {

// Calls the button directly instead of simulating a touch. Returns false if the root, the child
// path or the Button component is not found.
bool Press(const char* root, const char* path) {
    engine::GameObject* go = engine::GameObject::Find(root);
    engine::Transform* t = go ? go->transform().Find(path) : nullptr;
    auto* button = t ? t->gameObject().GetComponent<engine::ui::Button>() : nullptr;
    if (!button) return false;
    button->Press();
    return true;
}

}  // namespace

HeadlessGame::HeadlessGame(engine::FileWriter* writer, std::filesystem::path dir) : dir_(std::move(dir)) {
    engine::Log::SetEcho(false);
    if (dir_.empty()) {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // string literal.
        char tmpl[] = "/tmp/klondike-bench-XXXXXX";
        dir_ = ::mkdtemp(tmpl);
        ownDir_ = true;
    }
    engine::Files::SetDataDir(dir_);
    prefs_ = std::make_unique<engine::Prefs>(dir_ / engine::Prefs::kFileName);
    if (writer) prefs_->SetWriter(writer);
    // Both values are set before these preferences become current and the first scene loads, so
    // the game starts with them.
    prefs_->SetInt("SOUND_STATUS_KEY", 0);
    prefs_->SetInt("MUSIC_STATUS_KEY", 0);
    engine::Prefs::SetCurrent(prefs_.get());
    settings_.LoadFile(engine::Settings::DefaultFile());
    engine::Settings::SetCurrent(&settings_);
    engine::Screen::SetSize(540, 960);
    DefineSortingLayers();
    app_ = std::make_unique<engine::App>();
    app_->SetRenderer(std::make_unique<engine::HeadlessRenderer>());
    engine::ui::InstallUi();
    RegisterScenes();
    engine::SceneManager::LoadScene(0);
    // Eight seconds of game time pass here before the caller gets the object, computed without
    // waiting on the clock.
    Step(8.0f);
}

// The app and scenes go first, while settings and preferences still exist. The global pointers are
// cleared before prefs_ is freed so that they never dangle. Only a folder made by the constructor
// is deleted, and the error code keeps a failed removal from throwing.
HeadlessGame::~HeadlessGame() {
    app_.reset();
    engine::SceneManager::Clear();
    engine::Settings::SetCurrent(nullptr);
    engine::Prefs::SetCurrent(nullptr);
    prefs_.reset();
    std::error_code ec;
    if (ownDir_) std::filesystem::remove_all(dir_, ec);
}

// Runs whole frames, so the last one may pass the requested time; zero or less runs none.
void HeadlessGame::Step(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) app_->Step(kFrame);
}

bool HeadlessGame::StartClassic() {
    // The result is ignored because the panel may not be there; only the Classic button is
    // required.
    Press("Daily Challenge Canvas", "Daily Challenge/Panel/Close");
    Step(0.3f);
    if (!Press("Home Canvas", "Group Control Button/Classic")) return false;
    Step(1.0f);
    // The new deal's interstitial shows on the ad network's thread: wall time for it (at most 5 s).
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Frames keep running while waiting, and the short sleep gives the other thread time. If no
    // overlay opens, the loop simply ends and the start goes on.
    while (std::chrono::steady_clock::now() < until) {
        engine::ads::AdOverlay* o = engine::ads::AdOverlay::Find();
        if (o && o->fullScreenOpen()) {
            o->Close();
            break;
        }
        app_->Step(kFrame);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    Step(3.0f);
    return Board() != nullptr;
}

GameplaySceneController* HeadlessGame::Driver() const {
    return CoreGame::Locator<GameplaySceneController>::Instance();
}

// Null when no gameplay controller is registered, which StartClassic uses to tell whether the game
// began.
SolitaireGameplayController* HeadlessGame::Board() const {
    GameplaySceneController* driver = Driver();
    return driver ? driver->SolitaireGameplay.Get() : nullptr;
}

}  // namespace bench
