/*
 * Keeps reusable clones grouped by the template they came from, with one entry per template
 * holding a spawned and a parked list. Spawn takes from parked or instantiates, then records the
 * clone as spawned; Despawn moves it back and hangs it under a holder object that survives scene
 * loads. The lists are weak handles, so a clone destroyed elsewhere leaves a dead handle that is
 * pruned on a later Spawn or passed over when counting. Named pools live in a registry that is a
 * service of the current App.
 */
#include "engine/core/Pool.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/App.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
struct PoolRegistry {
    std::vector<std::unique_ptr<ObjectPool>> pools;
};

void Prune(std::vector<Ref<GameObject>>& v) {
    std::erase_if(v, [](const Ref<GameObject>& r) { return !r; });
}
}  // namespace

ObjectPool::Entry& ObjectPool::EntryFor(const GameObject& prefab) {
    for (auto& e : entries_)
        if (e.prefab.Get() == &prefab) return e;
    // Entries are dropped only when the template is gone and both lists are empty, so clones that
    // outlive their template can still be despawned. This can move entries, so references from
    // earlier calls do not hold past it.
    std::erase_if(entries_, [](const Entry& e) { return !e.prefab && e.spawned.empty() && e.parked.empty(); });
    entries_.push_back({Ref<GameObject>(const_cast<GameObject*>(&prefab)), {}, {}});
    return entries_.back();
}

Transform* ObjectPool::Holder() {
    // The holder is a weak handle too, so if the object gets destroyed the next Despawn makes a
    // new one.
    if (!holder_) {
        GameObject* h = GameObject::Create("Pool " + name_);
        DontDestroyOnLoad(h);
        holder_ = h;
    }
    return &holder_->transform();
}

GameObject* ObjectPool::Spawn(const GameObject& prefab, Transform* parent) {
    Entry& e = EntryFor(prefab);
    // Pruning first means the back of the list, if there is one, is a live clone.
    Prune(e.parked);
    GameObject* g = nullptr;
    if (!e.parked.empty()) {
        g = e.parked.back().Get();
        e.parked.pop_back();
        g->transform().SetParent(parent, false);
        // Without a parent it leaves the pool's kept scene for the scene in use.
        if (!parent) SceneManager::MoveGameObjectToScene(g, SceneManager::SceneForNewObjects());
        // The clone may have been moved or scaled in its last use, so the template's local pose is
        // restored before activation lets OnEnable see it.
        g->transform().localPosition = prefab.transform().localPosition;
        g->transform().localEulerAngles = prefab.transform().localEulerAngles;
        g->transform().localScale = prefab.transform().localScale;
        g->SetActive(true);
    } else {
        g = Instantiate(prefab, parent);
        // A clone of an inactive template is switched on as well, so both paths return an active
        // object.
        g->SetActive(true);
    }
    Prune(e.spawned);
    e.spawned.emplace_back(g);
    return g;
}

GameObject* ObjectPool::Spawn(const GameObject& prefab, Vector3 position, Vector3 eulerAngles, Transform* parent) {
    GameObject* g = Spawn(prefab, parent);
    g->transform().SetPosition(position);
    g->transform().SetEulerAngles(eulerAngles);
    return g;
}

bool ObjectPool::Despawn(GameObject* object) {
    if (!object) return false;
    for (auto& e : entries_) {
        auto it = std::find_if(e.spawned.begin(), e.spawned.end(), [&](auto& r) { return r.Get() == object; });
        if (it == e.spawned.end()) continue;
        // Once off the spawned list, the object is no longer found by a second Despawn, which then
        // returns false.
        e.spawned.erase(it);
        object->SetActive(false);
        object->transform().SetParent(Holder(), false);
        e.parked.emplace_back(object);
        return true;
    }
    return false;
}

void ObjectPool::DespawnAll() {
    for (auto& e : entries_) {
        // Despawn erases from e.spawned, so the loop walks a copy.
        auto spawned = e.spawned;
        for (auto& r : spawned)
            if (GameObject* g = r.Get()) Despawn(g);
    }
}

bool ObjectPool::IsSpawned(const GameObject* object) const {
    for (auto& e : entries_)
        for (auto& r : e.spawned)
            if (r.Get() == object) return object != nullptr;
    return false;
}

int ObjectPool::SpawnedCount() const {
    int n = 0;
    for (auto& e : entries_)
        for (auto& r : e.spawned) n += r ? 1 : 0;
    return n;
}

int ObjectPool::ParkedCount() const {
    int n = 0;
    for (auto& e : entries_)
        for (auto& r : e.parked) n += r ? 1 : 0;
    return n;
}

ObjectPool& Pools::Get(std::string_view name) {
    auto& reg = App::Current()->Service<PoolRegistry>();
    for (auto& p : reg.pools)
        if (p->name() == name) return *p;
    // Pools are held by pointer, so references handed out earlier stay valid when the vector
    // grows.
    reg.pools.push_back(std::make_unique<ObjectPool>(std::string(name)));
    return *reg.pools.back();
}

bool Pools::Exists(std::string_view name) {
    auto& reg = App::Current()->Service<PoolRegistry>();
    return std::any_of(reg.pools.begin(), reg.pools.end(), [&](auto& p) { return p->name() == name; });
}

bool Pools::Despawn(GameObject* object) {
    auto& reg = App::Current()->Service<PoolRegistry>();
    for (auto& p : reg.pools)
        if (p->Despawn(object)) return true;
    return false;
}

}  // namespace engine
