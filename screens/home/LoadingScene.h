#pragma once
// The boot loading screen. It keeps the screen awake, loads "Home" (single) and "Level Selection 1"
// (additive) with their activation held while its bar fills for at least minLoadingTime seconds,
// waits with a full bar, then releases both and loads "Gameplay" on top of them.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AsyncOperation;
namespace ui {
class Image;
}
}  // namespace engine

class GameplaySceneController;

class LoadingScene : public engine::Cloneable<LoadingScene> {
public:
    // Scene data.
    int32_t minLoadingTime = 5;               // seconds the bar takes at least, from the screen's start
    float waitTimeAfterLoadingFinished = 1;   // seconds with a full bar before the scenes are released
    int32_t loadingHomePercent = 20;          // share of the bar that follows the home load
    bool debugLog = false;                    // progress notes as error lines "[LOADING] ..."
    engine::Ref<engine::ui::Image> loadingBar;

    // Progress, only ever rising from false to true.
    float startLoadingTime = 0;
    bool isLoadingSceneDone = false;
    bool isGameStarted = false;
    bool allowLoaddingHome = false;
    bool OnLoadingHomeDoneCalled = false;
    std::shared_ptr<engine::AsyncOperation> loadingLevelSelection;

    int32_t LoadingPercent() const { return loadingPercent; }
    // Stores and draws a new value; the same value changes nothing.
    void SetLoadingPercent(int32_t value);

    void Start() override;
    void OnLoadingFinished();

private:
    void StartGame();
    void OnLoadingHomeDone();
    void Note(std::string_view note) const;
    engine::Routine LoadHome();
    engine::Routine LoadLevelSelection();
    engine::Routine LoadFullBar(float stepTime, int32_t steps);
    engine::Routine StartGameplay();

    int32_t loadingPercent = 0;
    engine::Coroutine homeLoad;
    engine::Ref<GameplaySceneController> gameplay;
};
