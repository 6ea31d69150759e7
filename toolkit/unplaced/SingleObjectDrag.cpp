/*
 * Lets a finger drag an object by turning screen points into world points. The hit test and the
 * drag handler share one replaceable conversion, so both work in the same space.
 */
#include "toolkit/unplaced/SingleObjectDrag.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

using engine::Vector2;
using engine::Vector3;

std::function<Vector3(Vector2)>& SingleObjectDrag::ScreenToWorld() {
    static std::function<Vector3(Vector2)> fn = [](Vector2 s) {
        if (const engine::Camera* cam = engine::Camera::main()) return cam->ScreenToWorldPoint({s.x, s.y, 0.0f});
        // No camera: the reference rectangle the default camera would show.
        const float w = static_cast<float>(engine::Screen::width());
        const float h = static_cast<float>(engine::Screen::height());
        // The smaller ratio keeps the whole reference rectangle in view. In a 540x1920 window the
        // scale is min(0.5, 1) = 0.5, so the right edge at mid-height, (540, 960), becomes (540,
        // 0).
        const float scale = std::min(w / 1080.0f, h / 1920.0f);
        return Vector3{(s.x - w * 0.5f) / scale, (s.y - h * 0.5f) / scale, 0.0f};
    };
    return fn;
}

bool SingleObjectDrag::isMatch(Vector2 screenPosition) {
    // Without a collider nothing matches.
    engine::Collider2D* c = collider.Get();
    return c && c->OverlapPoint(ScreenToWorld()(screenPosition).xy());
}

void SingleObjectDrag::Awake() {
    SubMultipleTouchController::Awake();
    if (!collider) collider = GetComponent<engine::Collider2D>();
    // The handlers hold this reference instead of a raw `this`, so a drag arriving after the
    // object is gone can be detected and ignored.
    engine::Ref<SingleObjectDrag> self = this;
    registerNewTouch = [self](MultipleTouchController::Touch& t) {
        t.onTouchStart = [](Vector2) {};
        t.onTouchEnd = [](Vector2) {};
        t.onDragging = [self](Vector2 p) {
            if (!self) return;  // the object is gone
            Vector3 w = ScreenToWorld()(p);
            self->transform().SetPosition({w.x, w.y, 0.0f});
        };
    };
}
