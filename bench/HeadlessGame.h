#pragma once
// The whole game, headless, in a data folder of its own, for the benchmarks and trials that need
// the real scenes: boot to home, then a dealt classic game.

#include <filesystem>
#include <memory>

#include "engine/core/App.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"

class GameplaySceneController;
class SolitaireGameplayController;
namespace engine {
class FileWriter;
}

namespace bench {

class HeadlessGame {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Sound and music off, 540x960, booted for 8 s of game time (home with the daily calendar),
    // in a fresh data folder (or `dir`, which it then leaves). With `writer` the preferences are
    // saved on its thread, as the game saves them.
    explicit HeadlessGame(engine::FileWriter* writer = nullptr, std::filesystem::path dir = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::App& app() { return *app_; }
    // Steps frames of game time as fast as they come.
    void Step(float seconds);
    // Closes the calendar, starts a classic game, closes its interstitial and lets the deal land.
    // False when a step of it found nothing to press.
    bool StartClassic();
    GameplaySceneController* Driver() const;
    SolitaireGameplayController* Board() const;

  private:
    std::filesystem::path dir_;
    bool ownDir_ = false;
    engine::Settings settings_;
    std::unique_ptr<engine::Prefs> prefs_;
    std::unique_ptr<engine::App> app_;
};

}  // namespace bench
