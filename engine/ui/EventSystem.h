#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class App;
class GameObject;
}

namespace engine::ui {

class Graphic;

// Routes the mouse and touches to the UI each frame (the App's pointer-event step): raycasts the
// topmost raycast-target graphic under each pointer (canvas groups that block nothing let the
// pointer through), then sends enter/exit, down/up, click and drag events up the hierarchy.
// A click needs the press and the release on the same handler; a drag beyond the threshold
// cancels the click.
class EventSystem {
public:
    // Installs the system on `app` (once); canvases do it when they wake.
    static void Install(App& app);
    static EventSystem* Current();

    // Pixels a pointer moves before a drag begins (window pixels at the reference scale: scaled).
    float dragThreshold = 10.0f;
    // Off: no pointer events reach the UI until it is switched on again.
    bool enabled = true;

    // Topmost raycast target under a view point (reference pixels, centre origin, y up); null when none.
    GameObject* RaycastView(Vector2 viewPoint) const;
    // The same for window pixels (y up).
    GameObject* Raycast(Vector2 screenPoint) const;
    // True while any pointer is over a UI raycast target.
    bool IsPointerOverGameObject() const;
    // For world input under the UI (the board's touch): whether a pointer (-1 the mouse, else a
    // finger id) is over, or began its current press over, a raycast target of a canvas drawn
    // over the world (an overlay canvas). Such presses and releases belong to the UI.
    bool PointerOverUi(int pointerId) const;
    bool PressOverUi(int pointerId) const;

    // One pass over the current input; run by the App's frame hook.
    void Process();

private:
    struct Target {
        Graphic* graphic;
        Matrix viewToLocal;
        Rect rect;
        bool clipped;
        Rect clip;
        bool blocks;
        uint64_t key;
        uint32_t seq;
    };
    void CollectTargets() const;
    const Target* HitTarget(Vector2 viewPoint) const;
    void HandlePointer(PointerEventData& p, bool pressed, bool released, bool present);

    mutable std::vector<Target> targets_;
    mutable int targetsFrame_ = -1;
    std::unordered_map<int, PointerEventData> pointers_;
};

// The nearest object from `start` upwards that has a component implementing H; null when none.
template <class H>
GameObject* FindHandler(GameObject* start);

}  // namespace engine::ui
