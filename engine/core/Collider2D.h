#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A 2D shape for point tests, in the object's local space (it follows the Transform).
class Collider2D : public Component {
public:
    Vector2 offset;
    virtual bool OverlapPoint(Vector2 worldPoint) const = 0;
};

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vector2 size{1.0f, 1.0f};
    bool OverlapPoint(Vector2 worldPoint) const override;
};

class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float radius = 0.5f;
    bool OverlapPoint(Vector2 worldPoint) const override;
};

// The first enabled collider in the loaded scenes that holds the point (topmost object last in
// hierarchy order wins, as it is drawn over the others), or null.
Collider2D* OverlapPoint(Vector2 worldPoint);

}  // namespace engine
