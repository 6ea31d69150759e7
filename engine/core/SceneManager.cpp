/*
 * Turns registered scene descriptions into live scenes and tears them down again, keeping all of
 * its data in the SceneState of the current App. A request either goes straight to DoLoad or waits
 * in one of the SceneState queues, which ProcessEndOfFrame empties in a fixed order: unloads,
 * synchronous loads, asynchronous loads. DoLoad clears old scenes, creates the new one, runs its
 * builder and then tells the operation and the listeners. With no current App, the public calls do
 * nothing or return an empty result.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneState.h"

namespace engine {

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (!fn) return;
    // A late subscriber is called right here, since DoLoad goes through the stored list just once.
    if (done_) fn(*this);
    else completed_.push_back(std::move(fn));
}

namespace {

SceneState* State() {
    App* app = App::Current();
    return app ? &app->sceneState() : nullptr;
}

const SceneInfo* FindInfo(SceneState& s, std::string_view name) {
    for (auto& i : s.registry)
        if (i.name == name) return &i;
    return nullptr;
}

const SceneInfo* FindInfo(SceneState& s, int index) {
    for (auto& i : s.registry)
        if (i.buildIndex == index) return &i;
    return nullptr;
}

// Frees a scene together with everything in it. The raw pointers to it are cleared before the
// owning entry is erased, and the view is rebuilt last, so neither of them is left pointing at
// freed memory.
void DestroyScene(SceneState& s, Scene* scene) {
    App* app = App::Current();
    // Roots in reverse, as they are torn down at once.
    while (!scene->Roots().empty()) {
        // The last root is looked up afresh on each pass because destroying one changes the list.
        // The loop ends only when the list is empty, so DestroyNow must take the root out of it.
        GameObject* g = scene->Roots().back().get();
        if (app) app->DestroyNow(g);
        else const_cast<std::vector<std::unique_ptr<GameObject>>&>(scene->Roots()).pop_back();
    }
    if (s.active == scene) s.active = nullptr;
    if (s.keep == scene) s.keep = nullptr;
    std::erase_if(s.scenes, [&](auto& p) { return p.get() == scene; });
    s.RebuildView();
}

}  // namespace

void SceneManager::Register(SceneInfo info) {
    SceneState* s = State();
    if (!s) return;
    // A scene registered under a known name replaces the old entry and moves to the back. Build
    // indices are not compared, so of two entries sharing one, FindInfo returns the earlier.
    std::erase_if(s->registry, [&](auto& i) { return i.name == info.name; });
    s->registry.push_back(std::move(info));
}

void SceneManager::Clear() {
    if (SceneState* s = State()) s->registry.clear();
}

void SceneManager::DoLoad(const SceneInfo& info, LoadSceneMode mode, AsyncOperation* op) {
    SceneState& s = *State();
    if (mode == LoadSceneMode::Single) {
        // The pointers are collected first because DestroyScene erases from s.scenes, which would
        // break a loop running over it.
        std::vector<Scene*> old;
        for (auto& sc : s.scenes)
            if (sc.get() != s.keep) old.push_back(sc.get());
        for (Scene* sc : old) DestroyScene(s, sc);
    }
    auto scene = std::make_unique<Scene>(info.name, info.buildIndex);
    Scene* raw = scene.get();
    s.scenes.push_back(std::move(scene));
    // The kept scene stays last.
    if (s.keep) {
        // Rotating moves the kept scene to the end without disturbing the others: [A, keep, B]
        // becomes [A, B, keep].
        auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [&](auto& p) { return p.get() == s.keep; });
        std::rotate(it, it + 1, s.scenes.end());
    }
    s.RebuildView();
    if (mode == LoadSceneMode::Single || !s.active) s.active = raw;
    // The previous value is saved because a builder may itself load a scene outside a frame, which
    // enters DoLoad again. Once the inner load is over, new objects go to the outer scene again.
    Scene* outer = s.building;
    s.building = raw;
    {
        BuildScope scope;
        if (info.builder) info.builder(*raw);
        // Restored while the BuildScope is still open, so whatever runs as the scope closes no
        // longer sees this scene as the one being built.
        s.building = outer;
    }
    if (op) {
        // The operation is marked done before its callbacks run, so a callback that calls
        // OnCompleted again has its function run at once instead of stored.
        op->done_ = true;
        op->progress_ = 1.0f;
        op->scene_ = raw;
        auto callbacks = std::move(op->completed_);
        for (auto& fn : callbacks) fn(*op);
    }
    // Listeners run from a copy, so they may add or remove listeners meanwhile. One removed during
    // this loop still gets the current call, and one added waits for the next load.
    auto listeners = s.loadedCallbacks;
    for (auto& [id, fn] : listeners) fn(*raw, mode);
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    SceneState* s = State();
    const SceneInfo* info = s ? FindInfo(*s, name) : nullptr;
    if (!info) {
        Log::Error("LoadScene: no scene named '" + std::string(name) + "'");
        return false;
    }
    // True means the request was accepted, not that the scene exists yet. Both branches copy the
    // info, because a builder may call Register or Clear and so invalidate the registry entry.
    if (App::Current()->inFrame()) s->syncLoads.push_back({*info, mode});
    else DoLoad(SceneInfo(*info), mode, nullptr);
    return true;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    SceneState* s = State();
    const SceneInfo* info = s ? FindInfo(*s, buildIndex) : nullptr;
    if (!info) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    // Going on by name reaches the same entry, since Register keeps names unique.
    return LoadScene(info->name, mode);
}


std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    SceneState* s = State();
    const SceneInfo* info = s ? FindInfo(*s, name) : nullptr;
    if (!info) {
        Log::Error("LoadSceneAsync: no scene named '" + std::string(name) + "'");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The operation holds its own copy of the info, so later changes to the registry do not affect
    // a load under way.
    op->info_ = *info;
    op->mode_ = mode;
    s->asyncOps.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    SceneState* s = State();
    const SceneInfo* info = s ? FindInfo(*s, buildIndex) : nullptr;
    if (!info) {
        Log::Error("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return LoadSceneAsync(info->name, mode);
}

void SceneManager::MoveGameObjectToScene(GameObject* object, Scene* scene) {
    if (!object || !scene) return;
    GameObject* root = &object->transform().root()->gameObject();
    Scene* from = root->scene_;
    if (from == scene || !from) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == root; });
    if (it == from->roots_.end()) return;
    // Ownership passes through this local, so erasing the emptied slot does not destroy the
    // object.
    auto owned = std::move(*it);
    from->roots_.erase(it);
    root->SetSceneRecursive(scene);
    scene->roots_.push_back(std::move(owned));
}

void SceneManager::UnloadScene(Scene* scene) {
    if (SceneState* s = State(); s && scene) s->unloads.push_back(scene);
}

const std::vector<Scene*>& SceneManager::LoadedScenes() {
    static const std::vector<Scene*> none;
    SceneState* s = State();
    return s ? s->loadedView : none;
}

Scene* SceneManager::GetActiveScene() {
    SceneState* s = State();
    return s ? s->active : nullptr;
}

void SceneManager::SetActiveScene(Scene* scene) {
    // The kept scene is refused, so new objects do not land in it by default.
    if (SceneState* s = State(); s && scene && scene != s->keep) s->active = scene;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    SceneState* s = State();
    if (!s) return nullptr;
    for (Scene* sc : s->loadedView)
        if (sc->name() == name) return sc;
    return nullptr;
}

int SceneManager::sceneCountInBuildSettings() {
    SceneState* s = State();
    return s ? static_cast<int>(s->registry.size()) : 0;
}

std::string SceneManager::SceneNameByBuildIndex(int buildIndex) {
    SceneState* s = State();
    const SceneInfo* info = s ? FindInfo(*s, buildIndex) : nullptr;
    return info ? info->name : std::string();
}

int SceneManager::AddSceneLoaded(std::function<void(Scene&, LoadSceneMode)> fn) {
    SceneState* s = State();
    // Ids start at 1, so 0 can stand for "not added".
    if (!s) return 0;
    s->loadedCallbacks.emplace_back(s->nextCallbackId, std::move(fn));
    return s->nextCallbackId++;
}

void SceneManager::RemoveSceneLoaded(int id) {
    if (SceneState* s = State()) std::erase_if(s->loadedCallbacks, [id](auto& p) { return p.first == id; });
}

void SceneManager::SetLoadFrames(int frames) {
    // At least one frame, because ProcessEndOfFrame divides by this number.
    if (SceneState* s = State()) s->loadFrames = std::max(1, frames);
}

Scene* SceneManager::DontDestroyScene() {
    SceneState* s = State();
    if (!s) return nullptr;
    if (!s->keep) {
        s->scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1));
        s->keep = s->scenes.back().get();
        s->RebuildView();
    }
    return s->keep;
}

// Picks the home of a new object: the scene being built, then the active one, then the first
// loaded scene other than the kept one. Failing all of these it creates an empty scene, put at the
// front so that the kept scene stays last.
Scene* SceneManager::SceneForNewObjects() {
    SceneState* s = State();
    if (!s) return nullptr;
    if (s->building) return s->building;
    if (!s->active) {
        for (Scene* sc : s->loadedView)
            if (sc != s->keep) {
                s->active = sc;
                break;
            }
    }
    if (!s->active) {
        s->scenes.insert(s->scenes.begin(), std::make_unique<Scene>("Untitled", -1));
        s->active = s->scenes.front().get();
        s->RebuildView();
    }
    return s->active;
}

void SceneManager::ProcessEndOfFrame() {
    SceneState* s = State();
    if (!s) return;
    if (!s->unloads.empty()) {
        // The queue is emptied before the work starts, so an unload requested during teardown
        // waits for the next call.
        auto unloads = std::move(s->unloads);
        s->unloads.clear();
        for (Scene* sc : unloads) {
            // The pointer is only compared, not followed, because the scene may be gone already,
            // for instance when it was queued twice.
            bool loaded = std::any_of(s->scenes.begin(), s->scenes.end(), [&](auto& p) { return p.get() == sc; });
            if (loaded && sc != s->keep) DestroyScene(*s, sc);
        }
    }
    if (!s->syncLoads.empty()) {
        auto loads = std::move(s->syncLoads);
        s->syncLoads.clear();
        for (auto& l : loads) DoLoad(l.info, l.mode, nullptr);
    }
    if (s->asyncOps.empty()) return;
    const float stepUp = 0.9f / static_cast<float>(s->loadFrames);
    // All waiting loads advance together. With 3 load frames each call adds 0.3, and the third
    // reaches 0.9. The tiny extra keeps float rounding from leaving the sum just short and costing
    // another frame.
    for (auto& op : s->asyncOps) op->progress_ = std::min(0.9f, op->progress_ + stepUp + 1e-6f);
    // Activation in request order: a held load holds back the ones behind it.
    while (!s->asyncOps.empty()) {
        // This copy keeps the operation alive after it leaves the queue, even if the caller
        // dropped its own pointer. It is removed before DoLoad because builders and callbacks may
        // queue more loads; those start at progress 0, so this loop stops at them.
        std::shared_ptr<AsyncOperation> head = s->asyncOps.front();
        if (head->progress_ < 0.9f || !head->allowSceneActivation) break;
        s->asyncOps.erase(s->asyncOps.begin());
        DoLoad(head->info_, head->mode_, head.get());
    }
}

}  // namespace engine
