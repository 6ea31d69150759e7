#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

// A named pool of clones: Spawn reuses a despawned clone of the same template when there is one
// (reactivating it, so OnEnable runs again) and clones otherwise; Despawn deactivates a clone and
// parks it under the pool's own object, kept across scene loads. Clones destroyed elsewhere are
// simply forgotten.
class ObjectPool {
public:
    explicit ObjectPool(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    GameObject* Spawn(const GameObject& prefab, Transform* parent = nullptr);
    GameObject* Spawn(const GameObject& prefab, Vector3 position, Vector3 eulerAngles, Transform* parent = nullptr);
    template <class T>
    T* Spawn(const T& prefabComponent, Transform* parent = nullptr)
        requires std::is_base_of_v<Component, T>
    {
        GameObject* g = Spawn(prefabComponent.gameObject(), parent);
        return g ? g->GetComponent<T>() : nullptr;
    }
    // False (and nothing done) when the object did not come from this pool or is parked already.
    bool Despawn(GameObject* object);
    void DespawnAll();
    bool IsSpawned(const GameObject* object) const;
    int SpawnedCount() const;
    int ParkedCount() const;

private:
    struct Entry {
        Ref<GameObject> prefab;
        std::vector<Ref<GameObject>> parked;
        std::vector<Ref<GameObject>> spawned;
    };
    Entry& EntryFor(const GameObject& prefab);
    Transform* Holder();

    std::string name_;
    std::vector<Entry> entries_;
    Ref<GameObject> holder_;
};

// The App's pools by name.
class Pools {
public:
    static ObjectPool& Get(std::string_view name);
    static bool Exists(std::string_view name);
    // Despawns the object into whichever pool spawned it; false when none did.
    static bool Despawn(GameObject* object);
};

}  // namespace engine
