/*
 * Works out where a sprite lies in the world and whether a point falls on it. The hit test uses
 * the same transformed corners that WorldCorners reports, so it follows the object's transform and
 * its sliced size.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/SortingLayers.h"

namespace engine {

int SpriteRenderer::sortingLayerID() const { return SortingLayers::Value(sortingLayerName); }

void SpriteRenderer::WorldCorners(Vector2 (&out)[4]) const {
    float w = 0, h = 0, px = 0.5f, py = 0.5f;
    if (sprite) {
        w = sprite->WorldWidth();
        h = sprite->WorldHeight();
        px = sprite->pivotX;
        py = sprite->pivotY;
    }
    // The size replaces the sprite's own only when both sides are positive; one zero side discards
    // the other too.
    if (drawMode == DrawMode::Sliced && size.x > 0 && size.y > 0) {
        w = size.x;
        h = size.y;
    }
    // The pivot is the local origin: width 100 with pivotX 0.25 spans -25 to 75.
    const float l = -px * w, r = (1 - px) * w, b = -py * h, t = (1 - py) * h;
    const Matrix m = transform().LocalToWorldMatrix();
    out[0] = m.MultiplyPoint({l, b});
    out[1] = m.MultiplyPoint({r, b});
    out[2] = m.MultiplyPoint({r, t});
    out[3] = m.MultiplyPoint({l, t});
}

bool SpriteRenderer::ContainsWorldPoint(Vector2 world) const {
    Vector2 c[4];
    WorldCorners(c);
    // Inside a convex quad: same side of all four edges.
    int pos = 0, neg = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = c[i], b = c[(i + 1) % 4];
        const float cross = (b.x - a.x) * (world.y - a.y) - (b.y - a.y) * (world.x - a.x);
        // A point on an edge has cross 0 and counts for both signs, so the outline is inside.
        // Accepting either sign lets a mirroring transform, which reverses the corner order, work
        // as well.
        pos += cross >= 0;
        neg += cross <= 0;
    }
    return pos == 4 || neg == 4;
}

}  // namespace engine
