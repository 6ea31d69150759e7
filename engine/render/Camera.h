#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// An orthographic camera: 2 x orthographicSize world units (1920 by default) span the reference
// screen's height around its position; a window of another shape shows more of the world past
// the reference screen's edges at the same zoom.
class Camera : public Cloneable<Camera> {
public:
    float orthographicSize = 960.0f;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    // The camera tagged "MainCamera" in the loaded scenes, else the first active camera; null when none.
    static Camera* main();

    // World -> view (reference pixels around the screen centre, y up).
    Matrix WorldToViewMatrix() const;
    // Window pixels (origin lower-left, y up, as Input reports) <-> world. z passes through.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
};

}  // namespace engine
