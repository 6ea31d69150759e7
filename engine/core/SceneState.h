/*
 * Holds the scene data that SceneManager works on. The scenes list owns every scene, while active,
 * keep, building and loadedView are plain pointers into it and must be updated when a scene is
 * freed.
 */
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

// The App's scenes: the registry, the loaded scenes and the loads waiting for the frame end.
struct SceneState {
    struct SyncLoad {
        SceneInfo info;
        LoadSceneMode mode;
    };
    std::vector<SceneInfo> registry;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<Scene*> loadedView;
    Scene* active = nullptr;
    Scene* keep = nullptr;
    Scene* building = nullptr;
    std::vector<SyncLoad> syncLoads;
    std::vector<std::shared_ptr<AsyncOperation>> asyncOps;
    std::vector<Scene*> unloads;
    std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> loadedCallbacks;
    int nextCallbackId = 1;
    int loadFrames = 3;

    // Must run after each change to scenes or keep, since loadedView does not follow them by
    // itself.
    void RebuildView() {
        loadedView.clear();
        for (auto& s : scenes)
            if (s.get() != keep) loadedView.push_back(s.get());
        if (keep) loadedView.push_back(keep);
    }
};

}  // namespace engine
