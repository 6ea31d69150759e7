#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

// A view that scrolls its content by dragging, with inertia after release and an elastic or hard
// stop at the ends. Its viewport (its own rectangle unless set) clips the content when it has a
// Mask. normalizedPosition is 0..1 per axis: 0 left / bottom, 1 right / top.
class ScrollRect : public Cloneable<ScrollRect>, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    Vector2 velocity;                 // content units per second
    UIEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    void StopMovement() { velocity = {0, 0}; }
    bool dragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;

    // Content and viewport rectangles in the viewport's local space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

private:
    RectTransform* View() const;
    // How far the content is beyond the view's edges (zero when inside).
    Vector2 Overshoot(Vector2 contentShift) const;
    void MoveContent(Vector2 delta);
    Vector2 dragStartContent_;
    Vector2 dragStartPointer_;
    Vector2 prevContentPos_;
    Vector2 lastReported_{-1e9f, -1e9f};
    bool dragging_ = false;
};

}  // namespace engine::ui
