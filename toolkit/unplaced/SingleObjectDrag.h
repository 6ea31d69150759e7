#pragma once

// Nothing in the game uses it yet: no scene carries it.

#include <functional>

#include "engine/core/Collider2D.h"
#include "engine/core/Ref.h"
#include "toolkit/base/SubMultipleTouchController.h"

// A touch target that drags its object: matches when the finger's world point lies in the object's
// 2D collider, and moves the object to the finger (z = 0) on each drag.
class SingleObjectDrag : public engine::Cloneable<SingleObjectDrag, SubMultipleTouchController> {
public:
    engine::Ref<engine::Collider2D> collider;  // found on the object when it wakes, unless set

    // Screen pixels to world units: through the main camera, or without one the 1080x1920
    // reference rectangle centred on the origin, letterboxed into the window. Replaceable.
    static std::function<engine::Vector3(engine::Vector2)>& ScreenToWorld();

    bool isMatch(engine::Vector2 screenPosition) override;
    void Awake() override;
};
