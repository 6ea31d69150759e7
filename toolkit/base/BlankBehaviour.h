/*
 * Lets a scene builder attach plain functions to an object's life events without writing a
 * component class: each life-event override passes the matching action in events to Run.
 */
#pragma once

#include <functional>

#include "engine/core/GameObject.h"

// Forwards its life events to actions bound by the scene builder.
class BlankBehaviour : public engine::Cloneable<BlankBehaviour> {
public:
    struct Events {
        std::function<void()> onAwake;
        std::function<void()> onStart;
        std::function<void()> onEnable;
        std::function<void()> onUpdate;
        std::function<void()> onDisable;
        std::function<void()> onDestroy;
    };
    Events events;

    // Destroys this component's object.
    void Destroy() { engine::Destroy(&gameObject()); }

    void Awake() override { Run(events.onAwake); }
    void Start() override { Run(events.onStart); }
    void OnEnable() override { Run(events.onEnable); }
    void Update() override { Run(events.onUpdate); }
    void OnDisable() override { Run(events.onDisable); }
    void OnDestroy() override { Run(events.onDestroy); }

private:
    static void Run(const std::function<void()>& fn) {
        // An unbound action is skipped here, because calling an empty std::function throws
        // std::bad_function_call.
        if (fn) fn();
    }
};
