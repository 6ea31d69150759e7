#include "screens/home/LoadingScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "engine/ui/Image.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "screens/common/ScreenServices.h"
#include "toolkit/base/Locator.h"

using engine::LoadSceneMode;
using engine::SceneManager;

namespace {

// The home load counts as loaded from here on; a held load stops just below 1.
constexpr float kHomeLoadedProgress = 0.8f;
// The step time once the minimum time has already passed.
constexpr float kLateStepTime = 0.01f;

}  // namespace

void LoadingScene::SetLoadingPercent(int32_t value) {
    if (value == loadingPercent) return;
    loadingPercent = value;
    if (loadingBar) loadingBar->fillAmount = std::clamp(static_cast<float>(value) / 100.0f, 0.0f, 1.0f);
}

void LoadingScene::Start() {
    gameplay = CoreGame::Locator<GameplaySceneController>::Instance();
    engine::os::SetKeepScreenAwake(true);
    startLoadingTime = engine::Time::realtimeSinceStartup();
    engine::Log::Info("[asmo.keld] START GAME");
    StartGame();
}

void LoadingScene::OnLoadingFinished() {
    isLoadingSceneDone = true;
    StartGame();
}

void LoadingScene::Note(std::string_view note) const {
    if (debugLog) engine::Log::Error("[LOADING] " + std::string(note));
}

void LoadingScene::StartGame() {
    if (!isLoadingSceneDone && !isGameStarted) {
        Note("RemoteSetting Done!");
        StopCoroutine(homeLoad);
        homeLoad = StartCoroutine(LoadHome());
        ShowBannerAd();
        StartCoroutine(LoadLevelSelection());
    } else if (isLoadingSceneDone && !isGameStarted) {
        allowLoaddingHome = true;
        // Asynchronous, so it activates after the released scenes ("Home" replaces this one).
        SceneManager::LoadSceneAsync("Gameplay", LoadSceneMode::Additive);
        isGameStarted = true;
        StartCoroutine(StartGameplay());
    }
}

engine::Routine LoadingScene::LoadHome() {
    Note("Start loading Home!");
    std::shared_ptr<engine::AsyncOperation> op = SceneManager::LoadSceneAsync("Home", LoadSceneMode::Single);
    if (!op) {
        // Nothing to wait for: the bar still fills and the game goes on.
        OnLoadingHomeDone();
        co_return;
    }
    op->allowSceneActivation = false;
    const int32_t startPercent = LoadingPercent();
    while (!op->isDone()) {
        const float progress = op->progress();
        if (progress >= kHomeLoadedProgress) OnLoadingHomeDone();
        else
            SetLoadingPercent(std::max(LoadingPercent(),
                                       startPercent + static_cast<int32_t>(progress * static_cast<float>(loadingHomePercent))));
        if (allowLoaddingHome) op->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
    OnLoadingHomeDone();  // a load that finished between two looks still fills the bar
}

void LoadingScene::OnLoadingHomeDone() {
    if (OnLoadingHomeDoneCalled) return;
    OnLoadingHomeDoneCalled = true;
    const float elapsed = engine::Time::realtimeSinceStartup() - startLoadingTime;
    Note("OnLoadingHomeDone " + std::to_string(elapsed));
    const int32_t steps = 100 - LoadingPercent();
    // No steps left (or fewer than none) would divide by zero.
    const float stepTime = elapsed >= static_cast<float>(minLoadingTime) || steps <= 0
                               ? kLateStepTime
                               : (static_cast<float>(minLoadingTime) - elapsed) / static_cast<float>(steps);
    StartCoroutine(LoadFullBar(stepTime, steps));
}

engine::Routine LoadingScene::LoadFullBar(float stepTime, int32_t steps) {
    Note("Start Load Full Bar" + std::to_string(stepTime) + " " + std::to_string(steps));
    // Each step is due stepTime after the one before, counted from the first: a frame longer than a
    // step takes several, so the bar is full on time at any frame rate.
    const double begin = engine::Time::timeAsDouble();
    for (int32_t i = 1; i <= steps; ++i) {
        SetLoadingPercent(LoadingPercent() + 1);
        const double due = begin + static_cast<double>(stepTime) * i;
        if (engine::Time::timeAsDouble() < due)
            co_await engine::Seconds{static_cast<float>(due - engine::Time::timeAsDouble())};
    }
    Note("Start wait after loading!");
    co_await engine::Seconds{waitTimeAfterLoadingFinished};
    isLoadingSceneDone = true;
    StartGame();
}

engine::Routine LoadingScene::LoadLevelSelection() {
    Note("Start loading Level Selection!");
    loadingLevelSelection = SceneManager::LoadSceneAsync("Level Selection 1", LoadSceneMode::Additive);
    if (!loadingLevelSelection) co_return;
    loadingLevelSelection->allowSceneActivation = false;
    while (!loadingLevelSelection->isDone()) {
        if (allowLoaddingHome) loadingLevelSelection->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}

engine::Routine LoadingScene::StartGameplay() {
    co_await engine::Until{[] { return CoreGame::Locator<GameplaySceneController>::Instance() != nullptr; }};
    gameplay = CoreGame::Locator<GameplaySceneController>::Instance();
    if (gameplay) gameplay->StartGame();
}
