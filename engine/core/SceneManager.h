#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// A scene the build knows: builders create its objects with GameObject::Create.
struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    std::function<void(Scene&)> builder;
};

// An asynchronous scene load. Progress climbs to 0.9 while loading; with allowSceneActivation off
// it holds there. Loads are activated in the order they were requested.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // Runs once the scene is active (at once when already done).
    void OnCompleted(std::function<void(AsyncOperation&)> fn);
    Scene* scene() const { return scene_; }
    const std::string& sceneName() const { return info_.name; }

private:
    friend class SceneManager;
    SceneInfo info_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    float progress_ = 0.0f;
    bool done_ = false;
    Scene* scene_ = nullptr;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

// Scene registry and loading for the current App. A synchronous load asked for inside a frame is
// carried out at the end of that frame (step 9); outside a frame it happens at once.
class SceneManager {
public:
    static void Register(SceneInfo info);
    static void Clear();  // forget the registered scenes

    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Null when no scene has that name or index (logged).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Moves a root object (or the root of the given one) into another loaded scene.
    static void MoveGameObjectToScene(class GameObject* object, Scene* scene);
    // Unloads a loaded scene at the end of the frame.
    static void UnloadScene(Scene* scene);

    // Loaded scenes in load order; the scene kept across loads ("DontDestroyOnLoad") comes last once
    // anything has been moved into it.
    static const std::vector<Scene*>& LoadedScenes();
    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static int sceneCountInBuildSettings();
    // The name of the scene with that build index; empty when there is none.
    static std::string SceneNameByBuildIndex(int buildIndex);
    // Called after each scene has been built and woken.
    static int AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> fn);
    static void RemoveSceneLoaded(int id);

    // Frames a load takes to reach 0.9 (default 3).
    static void SetLoadFrames(int frames);

    // Frame loop internals.
    static void ProcessEndOfFrame();
    static Scene* DontDestroyScene();
    static Scene* SceneForNewObjects();

private:
    friend class App;
    static void DoLoad(const SceneInfo& info, LoadSceneMode mode, AsyncOperation* op);
};

}  // namespace engine
