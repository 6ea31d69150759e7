/*
 * Moves a content rectangle behind a view by writing its Transform's localPosition. A drag start
 * records where pointer and content were, and later drag events place the content from those two.
 * When no drag runs, LateUpdate settles it by spring, inertia or hard stop. Both paths compare
 * rectangles in the view's local space and apply the correction Overshoot returns. LateUpdate also
 * measures drag speed for the glide and reports position changes.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Viewport.h"

namespace engine::ui {

namespace {

// Damps a pull past the edge: the result keeps the sign of overStretch and nears viewSize without
// reaching it. With a view of 1000, a pull of 1000 gives (1 - 1 / 1.55) * 1000, about 355.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (viewport) return viewport.Get();
    return GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = View();
    return v ? v->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* v = View();
    if (!content || !v) return {};
    content->Sync();
    const Matrix m = v->transform().WorldToLocalMatrix() * content->transform().LocalToWorldMatrix();
    return TransformedBounds(m, content->rect());
}

// The result is the move that brings the content back, so it points against the overshoot: with a
// view from 0 to 100 and content from 20 to 220, x is -20.
Vector2 ScrollRect::Overshoot(Vector2 shift) const {
    Rect c = ContentBounds();
    c.x += shift.x;
    c.y += shift.y;
    const Rect v = ViewBounds();
    Vector2 o;
    // Content smaller than the view keeps to its start (left / top) edge.
    const float minX = v.xMin() - c.xMin(), maxX = v.xMax() - c.xMax();
    if (c.width <= v.width) o.x = minX;
    else if (minX < 0) o.x = minX;
    else if (maxX > 0) o.x = maxX;
    const float minY = v.yMin() - c.yMin(), maxY = v.yMax() - c.yMax();
    if (c.height <= v.height) o.y = maxY;
    else if (maxY > 0) o.y = maxY;
    else if (minY < 0) o.y = minY;
    return o;
}

void ScrollRect::MoveContent(Vector2 delta) {
    if (!content) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    Transform& t = content->transform();
    // Delta is in the viewport's space; move in the content parent's space.
    Transform* parent = t.parent();
    RectTransform* v = View();
    if (parent && v && parent != &v->transform()) {
        const Vector3 world = v->transform().TransformVector({delta.x, delta.y, 0});
        const Vector3 local = parent->InverseTransformVector(world);
        delta = {local.x, local.y};
    }
    t.localPosition.x += delta.x;
    t.localPosition.y += delta.y;
}

// Scrolled distance over scrollable distance: content 300 wide in a view 100 wide, its left edge
// 50 left of the view's, gives 50 / 200 = 0.25. Content pulled past an edge gives values outside
// 0..1.
Vector2 ScrollRect::normalizedPosition() const {
    const Rect c = ContentBounds(), v = ViewBounds();
    Vector2 n;
    n.x = c.width > v.width ? (v.xMin() - c.xMin()) / (c.width - v.width) : (v.xMin() > c.xMin() ? 1.0f : 0.0f);
    n.y = c.height > v.height ? (v.yMin() - c.yMin()) / (c.height - v.height) : (v.yMin() > c.yMin() ? 1.0f : 0.0f);
    return n;
}

// An axis whose content fits the view is left alone, and p is not clamped. The event is not raised
// here; LateUpdate notices the new position.
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    const Rect c = ContentBounds(), v = ViewBounds();
    Vector2 delta;
    if (c.width > v.width) delta.x = (v.xMin() - p.x * (c.width - v.width)) - c.xMin();
    if (c.height > v.height) delta.y = (v.yMin() - p.y * (c.height - v.height)) - c.yMin();
    const bool h = horizontal, vv = vertical;
    horizontal = vertical = true;  // setting the position works on a locked axis too
    MoveContent(delta);
    horizontal = h;
    vertical = vv;
    velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    dragging_ = true;
    velocity = {0, 0};
    // From where the pointer went down, so the content follows the finger exactly.
    const Viewport vp = Viewport::Current();
    dragStartPointer_ = {vp.ScreenToViewX(e.pressPosition.x), vp.ScreenToViewY(e.pressPosition.y)};
    const Vector3 p = content->transform().localPosition;
    dragStartContent_ = {p.x, p.y};
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content) return;
    RectTransform* v = View();
    if (!v) return;
    // Pointer travel in view units, then into the viewport's space (its world scale).
    Vector2 travel = e.viewPosition - dragStartPointer_;
    const Vector3 scale = v->transform().lossyScale();
    if (scale.x != 0) travel.x /= scale.x;
    if (scale.y != 0) travel.y /= scale.y;
    Transform& t = content->transform();
    const Vector2 now{t.localPosition.x, t.localPosition.y};
    // Counted from the drag's start, not the last event, so the resistance below is worked out
    // afresh and does not pile up.
    Vector2 target = dragStartContent_ + Vector2{horizontal ? travel.x : 0, vertical ? travel.y : 0};
    MoveContent(target - now);
    if (movementType != MovementType::Unrestricted) {
        const Vector2 o = Overshoot({0, 0});
        const Rect vb = ViewBounds();
        Vector2 fix = o;
        if (movementType == MovementType::Elastic) {
            // Takes back what the resistance denies: content 1000 past the edge of a 1000 view
            // moves back about 645, leaving 355.
            fix.x = o.x != 0 ? o.x - RubberDelta(o.x, vb.width) : 0;
            fix.y = o.y != 0 ? o.y - RubberDelta(o.y, vb.height) : 0;
        }
        MoveContent(fix);
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = Time::unscaledDeltaTime();
    Transform& t = content->transform();
    const Vector2 pos{t.localPosition.x, t.localPosition.y};
    if (!dragging_ && dt > 0) {
        const Vector2 o = Overshoot({0, 0});
        Vector2 step;
        for (int axis = 0; axis < 2; ++axis) {
            float& vel = axis == 0 ? velocity.x : velocity.y;
            const float over = axis == 0 ? o.x : o.y;
            float& s = axis == 0 ? step.x : step.y;
            if (movementType == MovementType::Elastic && over != 0) {
                // Spring back over about `elasticity` seconds.
                const float k = std::min(1.0f, dt / std::max(elasticity, 0.01f));
                // With elasticity 0.1 and a frame of 1/60 s, k is 1/6: each frame removes a sixth
                // of what is left.
                s = over * k;
                vel = 0;
            } else if (inertia) {
                // The power keeps the slowdown independent of frame rate: at 0.135, a speed of
                // 1000 falls to 135 after one second.
                vel *= std::pow(decelerationRate, dt);
                if (std::fabs(vel) < 1) vel = 0;
                s = vel * dt;
            } else {
                vel = 0;
            }
        }
        if (step.x != 0 || step.y != 0) MoveContent(step);
        if (movementType == MovementType::Clamped) {
            // Measured again because the step may have crossed an edge; only an axis that did so
            // loses its speed.
            const Vector2 c = Overshoot({0, 0});
            if (c.x != 0 || c.y != 0) {
                MoveContent(c);
                if (c.x != 0) velocity.x = 0;
                if (c.y != 0) velocity.y = 0;
            }
        }
    }
    if (dragging_ && inertia && dt > 0) {
        // Blended over several frames, so one uneven frame does not set the release speed and
        // holding still lets it fade.
        const Vector2 v = (pos - prevContentPos_) / dt;
        velocity = Vector2::Lerp(velocity, v, std::min(1.0f, dt * 10));
    }
    const Vector3 after = t.localPosition;
    prevContentPos_ = {after.x, after.y};
    const Vector2 n = normalizedPosition();
    // lastReported_ starts far outside 0..1, so the first pass raises the event too.
    if (n != lastReported_) {
        lastReported_ = n;
        onValueChanged.Invoke(n);
    }
}

}  // namespace engine::ui
