/*
 * Builds, clones, searches and tears down trees of objects held in scenes. A scene's root list or
 * a parent's child list owns an object through unique_ptr, so the raw pointers handed out are
 * borrowed. Each object keeps its own copy of its scene and of its effective active state, and
 * both must follow when it is moved or switched. Waking, activation and delayed destruction are
 * passed to the current App. Cloning first copies a whole tree while recording original-to-copy
 * pairs, then remaps handles, links the tree into its owner, places it and finally activates it.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/CloneContext.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

// The Transform goes into slot 0 and stays there; CloneTree relies on this when it copies the
// other components from index 1. The new object is not yet in any owner's list, so the caller must
// place it.
GameObject::GameObject(std::string n, Scene* scene) : name(std::move(n)), scene_(scene) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components (the Transform last).
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    if (parent) {
        GameObject& p = parent->gameObject();
        auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), p.scene_));
        GameObject* raw = go.get();
        raw->parent_ = &p;
        // A new object has activeSelf_ true, so the parent's effective state alone decides: under
        // an inactive parent the child starts inactive in the hierarchy.
        raw->activeInHierarchy_ = p.activeInHierarchy_;
        p.children_.push_back(std::move(go));
        return raw;
    }
    Scene* s = SceneManager::SceneForNewObjects();
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), s));
    GameObject* raw = go.get();
    raw->activeInHierarchy_ = true;
    s->roots_.push_back(std::move(go));
    return raw;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    // transform_ points at the component made in the constructor, so a second Transform is refused
    // rather than stored beside it.
    if (dynamic_cast<Transform*>(c.get())) {
        Log::Error("AddComponent: '" + name + "' already has a Transform");
        return nullptr;
    }
    Component* raw = c.get();
    raw->gameObject_ = this;
    // A component handed in ready-made starts its life cycle afresh on this object.
    raw->awoken_ = raw->started_ = raw->enabledState_ = raw->destroyed_ = false;
    components_.push_back(std::move(c));
    // Must come before Wake: code run from there may use CachedComponent, which would otherwise
    // return a slot filled before this component existed.
    StructureChanged();
    if (activeInHierarchy_)
        if (App* app = App::Current()) app->Wake(raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    // Only a change of the effective state matters further on. For an object under an inactive
    // parent, SetActive(true) stores activeSelf_ = true, but now is true && false = false, equal
    // to was, and the call ends there.
    const bool now = active && (!parent_ || parent_->activeInHierarchy_);
    if (was == now) return;
    App* app = App::Current();
    if (!app) {
        activeInHierarchy_ = now;
        return;
    }
    if (now) app->Activated(this);
    else app->Deactivated(this);
}

void GameObject::SetSceneRecursive(Scene* s) {
    // Each object stores its scene itself, so a move has to rewrite the whole subtree, not just
    // the root.
    scene_ = s;
    for (auto& ch : children_) ch->SetSceneRecursive(s);
}

static GameObject* FindIn(GameObject* g, std::string_view name, bool byTag) {
    // An inactive object hides its whole subtree. The search is depth first with the parent tested
    // before its children, so a match higher on the same branch wins.
    if (!g->activeInHierarchy()) return nullptr;
    if ((byTag ? g->tag : g->name) == name) return g;
    for (auto& ch : g->children())
        if (GameObject* r = FindIn(ch.get(), name, byTag)) return r;
    return nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& r : s->Roots())
            if (GameObject* g = FindIn(r.get(), name, false)) return g;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& r : s->Roots())
            if (GameObject* g = FindIn(r.get(), tag, true)) return g;
    return nullptr;
}

static void CollectTag(GameObject* g, std::string_view tag, std::vector<GameObject*>& out) {
    // Prunes and orders as FindIn does, but goes on below a match, so nested objects with the same
    // tag are all collected.
    if (!g->activeInHierarchy()) return;
    if (g->tag == tag) out.push_back(g);
    for (auto& ch : g->children()) CollectTag(ch.get(), tag, out);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& r : s->Roots()) CollectTag(r.get(), tag, out);
    return out;
}

// ---- cloning ----

struct CloneAccess {
    // Copies one object and, recursively, its children, entering each original and its copy in
    // ctx.map. The result is unplaced: the caller links it to an owner and activates it. Objects
    // and components already marked destroyed are left out.
    static std::unique_ptr<GameObject> CloneTree(const GameObject& src, Scene* scene, detail::CloneContext& ctx) {
        auto go = std::unique_ptr<GameObject>(new GameObject(src.name, scene));
        go->tag = src.tag;
        go->activeSelf_ = src.activeSelf_;
        ctx.map[&src] = go.get();
        // The Transform's settings, then the other components in order.
        Transform& t = *go->transform_;
        t.localPosition = src.transform_->localPosition;
        t.localEulerAngles = src.transform_->localEulerAngles;
        t.localScale = src.transform_->localScale;
        ctx.map[src.transform_] = go->transform_;
        for (size_t i = 1; i < src.components_.size(); ++i) {
            const Component& c = *src.components_[i];
            if (c.destroyed_) continue;
            std::unique_ptr<Component> copy = c.Clone();
            if (!copy) {
                Log::Warning("Instantiate: a component of '" + src.name + "' cannot be cloned");
                continue;
            }
            copy->gameObject_ = go.get();
            ctx.map[&c] = copy.get();
            // Stored directly instead of through Attach, so nothing is woken while the tree is
            // still incomplete.
            go->components_.push_back(std::move(copy));
        }
        GameObject::StructureChanged();
        for (auto& ch : src.children_) {
            if (ch->destroyed_) continue;
            auto cc = CloneTree(*ch, scene, ctx);
            cc->parent_ = go.get();
            go->children_.push_back(std::move(cc));
        }
        return go;
    }
    static void SetParentLink(GameObject& g, GameObject* p) { g.parent_ = p; }
    static void SetHierarchyFlags(GameObject& g, bool parentActive) {
        g.activeInHierarchy_ = false;  // Activated() below sets it when it applies
        (void)parentActive;
        for (auto& ch : g.children_) SetHierarchyFlags(*ch, false);
    }
};

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    App* app = App::Current();
    Scene* scene = parent ? parent->gameObject().scene() : SceneManager::SceneForNewObjects();
    detail::CloneContext ctx;
    auto*& current = detail::CurrentCloneContext();
    // Clone() may itself lead to another Instantiate, so the previous context is kept and put back
    // afterwards.
    detail::CloneContext* outer = current;
    current = &ctx;
    std::unique_ptr<GameObject> clone = CloneAccess::CloneTree(original, scene, ctx);
    current = outer;
    // Waits until the whole tree is copied, because a handle may point at an object copied later
    // than its holder.
    ctx.Remap();
    CloneAccess::SetHierarchyFlags(*clone, false);

    GameObject* raw = clone.get();
    Vector3 wp = original.transform().position();
    Vector3 we = original.transform().eulerAngles();
    if (parent) {
        GameObject& p = parent->gameObject();
        CloneAccess::SetParentLink(*raw, &p);
        // Ownership passes to the parent's list; raw stays valid because the unique_ptr moves, not
        // the object. Linking only after the copy is complete also lets an object be cloned under
        // itself without the clone being copied again.
        const_cast<std::vector<std::unique_ptr<GameObject>>&>(p.children()).push_back(std::move(clone));
    } else {
        const_cast<std::vector<std::unique_ptr<GameObject>>&>(scene->Roots()).push_back(std::move(clone));
    }
    // Without the flag the copied local values stand under the new parent. A template at local x =
    // 1 under an unrotated, unscaled parent at x = 10 gives a root clone at x = 1, or at x = 11
    // with the flag.
    if (worldPositionStays) {
        raw->transform().SetPosition(wp);
        raw->transform().SetEulerAngles(we);
    }
    // Activation comes last, when links and placement are final. A clone of an inactive template,
    // or one put under an inactive parent, is left unactivated.
    const bool active = raw->activeSelf() && (!parent || parent->gameObject().activeInHierarchy());
    if (active && app) app->Activated(raw);
    return raw;
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Vector3 eulerAngles, Transform* parent) {
    // Place before waking, so Awake sees the placement.
    BuildScope scope;
    // Passes false because position and rotation are overwritten just below; of the template's
    // placement only the local scale remains.
    GameObject* g = Instantiate(original, parent, false);
    g->transform().SetPosition(position);
    g->transform().SetEulerAngles(eulerAngles);
    return g;
}

GameObject* Instantiate(const std::function<GameObject*()>& build) {
    BuildScope scope;
    // Calling an empty std::function would throw, so an empty builder yields null.
    return build ? build() : nullptr;
}

namespace detail {

// These two forwarders let the header's search templates walk the scenes while Scene is only
// forward-declared there.
const std::vector<Scene*>& LoadedScenesForFind() { return SceneManager::LoadedScenes(); }
const std::vector<std::unique_ptr<GameObject>>& RootsOf(const Scene* s) { return s->Roots(); }

// Fills path with the child indices leading from root to target: the second child of root's first
// child gives {0, 1}, root itself an empty path. Each failed branch pops its index, so a false
// result leaves path as it was.
static bool PathTo(const GameObject& root, const GameObject& target, std::vector<int>& path) {
    if (&root == &target) return true;
    const auto& ch = root.children();
    for (size_t i = 0; i < ch.size(); ++i) {
        path.push_back(static_cast<int>(i));
        if (PathTo(*ch[i], target, path)) return true;
        path.pop_back();
    }
    return false;
}

Component* MatchingComponentInClone(const Component& original, GameObject& cloneRoot, const GameObject& origRoot) {
    // Same position in the tree and in the component list.
    const GameObject& owner = original.gameObject();
    std::vector<int> path;
    if (!PathTo(origRoot, owner, path)) return nullptr;
    GameObject* g = &cloneRoot;
    for (int i : path) {
        if (i >= static_cast<int>(g->children().size())) return nullptr;
        g = g->children()[static_cast<size_t>(i)].get();
    }
    const auto& oc = owner.components();
    for (size_t i = 0; i < oc.size(); ++i)
        if (oc[i].get() == &original) return i < g->components().size() ? g->components()[i].get() : nullptr;
    return nullptr;
}

}  // namespace detail

void Destroy(GameObject* object, float delay) {
    if (!object) return;
    // Nothing is freed here, the object is only queued, and without a current App the call has no
    // effect.
    if (App* app = App::Current()) app->QueueDestroy(object, delay);
}

void Destroy(Component* component, float delay) {
    if (!component) return;
    // The object's transform_ and the fixed slot 0 need the Transform for as long as the object
    // lives.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroy: a Transform cannot be removed from its object");
        return;
    }
    if (App* app = App::Current()) app->QueueDestroy(component, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = &object->transform().root()->gameObject();
    Scene* keep = SceneManager::DontDestroyScene();
    Scene* from = root->scene();
    // Makes a repeated call harmless: a root already in the kept scene stays where it is.
    if (from == keep || !from) return;
    auto& list = from->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == root; });
    if (it == list.end()) return;
    // Taking the pointer out first leaves an empty slot for erase; erasing the full slot would
    // delete the object.
    auto owned = std::move(*it);
    list.erase(it);
    root->SetSceneRecursive(keep);
    keep->roots_.push_back(std::move(owned));
}

}  // namespace engine
