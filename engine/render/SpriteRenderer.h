#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at its object's transform in the world, sorted by layer and order.
class SpriteRenderer : public Cloneable<SpriteRenderer> {
public:
    enum class DrawMode { Simple, Sliced };

    std::shared_ptr<const Sprite> sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    DrawMode drawMode = DrawMode::Simple;
    Vector2 size;  // world size when sliced (zero: the sprite's own size)

    int sortingLayerID() const;
    // World-space corners of the drawn sprite (lower-left, lower-right, upper-right, upper-left).
    void WorldCorners(Vector2 (&out)[4]) const;
    // True when the world point lies on the drawn sprite's rectangle.
    bool ContainsWorldPoint(Vector2 world) const;
};

}  // namespace engine
