#pragma once

#include <cstdint>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// An object of a scene: a name, a tag, an active flag, a Transform and owned components and
// children. Created with GameObject::Create (in the scene being built or the active scene, or under
// a parent) or cloned with Instantiate.
class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Takes an already made component (a clone, or one built elsewhere).
    Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // Depth first, this object included; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Counts changes of any object's components or parent. Lookups that hold on to components
    // (the UI's typed slots) are valid while it stays the same.
    static uint64_t StructureVersion() { return structureVersion_; }
    static void StructureChanged() { ++structureVersion_; }
    // Cached lookups the engine's layers keep on each object, valid while `version` equals
    // StructureVersion(): the first component of a kind and how many the object has.
    enum class Lookup { UiRect, Sprite, Canvas, Count };
    struct LookupSlot {
        uint64_t version = 0;
        Component* component = nullptr;
        int count = 0;
    };
    LookupSlot& lookupSlot(Lookup kind) const { return lookupSlots_[static_cast<int>(kind)]; }
    // The first live component of type T, cached in slot `kind`.
    template <class T>
    T* CachedComponent(Lookup kind, int* count = nullptr) const {
        LookupSlot& slot = lookupSlot(kind);
        if (slot.version != structureVersion_) {
            slot.component = nullptr;
            slot.count = 0;
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
                    if (!slot.component) slot.component = t;
                    ++slot.count;
                }
            slot.version = structureVersion_;
        }
        if (count) *count = slot.count;
        return static_cast<T*>(slot.component);
    }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parentObject() const { return parent_; }

    // First active object with this name / tag in the loaded scenes.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class App;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend struct CloneAccess;
    friend void DontDestroyOnLoad(GameObject* object);
    GameObject(std::string name, Scene* scene);

    Component* Attach(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    void SetSceneRecursive(Scene* s);

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set once the object is placed
    bool destroyPending_ = false;
    bool destroyed_ = false;
    mutable LookupSlot lookupSlots_[static_cast<int>(Lookup::Count)];
    static inline uint64_t structureVersion_ = 1;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

// Clones `original` with its children and components; handles that point inside the cloned tree
// are remapped to the copies. The clone is placed under `parent` at the template's local placement
// (or, with worldPositionStays, at its world placement), or as a root of the active scene.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, Vector3 position, Vector3 eulerAngles,
                        Transform* parent = nullptr);
// Clones the component's object and returns the matching component of the clone.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr)
    requires std::is_base_of_v<Component, T> && (!std::is_same_v<T, GameObject>);
// Runs `build` to make an object tree; Awake runs only once the builder has returned, so fields it
// sets are seen by Awake (as scene data is).
GameObject* Instantiate(const std::function<GameObject*()>& build);

// Destroys at the end of the frame (OnDisable, then OnDestroy); with a delay, at the first frame end
// after that many scaled seconds.
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
// Moves a root object (or the root of the given object) into the scene kept across scene loads.
void DontDestroyOnLoad(GameObject* object);

// First component of type T in the loaded scenes (active objects only unless includeInactive).
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

namespace detail {
const std::vector<class Scene*>& LoadedScenesForFind();
const std::vector<std::unique_ptr<GameObject>>& RootsOf(const Scene* s);
Component* MatchingComponentInClone(const Component& original, GameObject& cloneRoot, const GameObject& origRoot);
}

template <class T>
T* Instantiate(const T& component, Transform* parent)
    requires std::is_base_of_v<Component, T> && (!std::is_same_v<T, GameObject>)
{
    const GameObject& orig = component.gameObject();
    GameObject* clone = Instantiate(orig, parent);
    return clone ? static_cast<T*>(detail::MatchingComponentInClone(component, *clone, orig)) : nullptr;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
    for (const Scene* s : detail::LoadedScenesForFind())
        for (auto& r : detail::RootsOf(s))
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (const Scene* s : detail::LoadedScenesForFind())
        for (auto& r : detail::RootsOf(s)) {
            auto v = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), v.begin(), v.end());
        }
    return out;
}

}  // namespace engine
