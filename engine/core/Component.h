#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

// Base of every component. Hooks run in the frame order of the App: Awake (once, when the object is
// first active), OnEnable (after Awake and on each enabling), Start (just before the first Update),
// Update, LateUpdate, FixedUpdate, OnDisable, OnDestroy, and the application callbacks.
class Component : public Object {
public:
    Component() = default;
    // A copy keeps the settings, not the identity or the lifecycle state.
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // Every component is clonable (Instantiate copies it); derive from Cloneable<T> to get this.
    virtual std::unique_ptr<Component> Clone() const = 0;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Awake has run, the component is enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const { return enabledState_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts `routine` on this component: it runs now up to its first wait. Refused (and the routine
    // dropped) when the object is not active.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class App;
    friend struct CloneAccess;
    GameObject* gameObject_ = nullptr;
    int liveIndex_ = -1;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyed_ = false;
};

// CRTP helper that gives a component its Clone(): `class Foo : public Cloneable<Foo> {...}`, or
// `class Bar : public Cloneable<Bar, Foo>` to derive from another component.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
