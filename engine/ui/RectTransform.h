#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class Mask;

// The layout rectangle of a UI object, as in editors' UI layers: anchors (fractions of the parent's
// rectangle), pivot (fraction of its own), sizeDelta (size beyond the anchors' span) and
// anchoredPosition (pivot relative to the anchors' reference point). The object's Transform
// localPosition is kept in step both ways, so tweens that move the Transform move the rectangle.
// A root canvas's rectangle is the reference screen (1080x1920).
class RectTransform : public Cloneable<RectTransform> {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // Lower-left and upper-right corners relative to the anchor corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Stretches over the whole parent (anchors 0..1, offsets 0).
    void Stretch();

    // Own rectangle in local units around the pivot.
    Rect rect() const;
    // Size of the parent's rectangle (the reference screen above the canvas).
    Vector2 ParentSize() const;
    // Corners in world units (lower-left, upper-left, upper-right, lower-right, as editors give them).
    void GetWorldCorners(Vector3 (&corners)[4]) const;
    void SetSizeWithCurrentAnchors(bool horizontal, float size);

    // Brings the Transform and the layout into step (see the class comment); readers call it.
    void Sync() const;

    // The object's own UI components and its parent's rectangle, looked up once and kept while
    // no object's components or parent change (GameObject::StructureVersion), so the walks over
    // the UI each frame cast nothing.
    struct Slots {
        uint64_t version = 0;
        const RectTransform* parent = nullptr;  // null when the parent has no rectangle
        bool root = false;                      // a root canvas: its rectangle is the reference screen
        Canvas* canvas = nullptr;
        Mask* mask = nullptr;
        std::vector<CanvasGroup*> groups;
        std::vector<Graphic*> graphics;
    };
    const Slots& slots() const;
    // The object's rectangle, or null; kept in the object's lookup slot.
    static RectTransform* Of(const GameObject& go);

    // While a walk over a canvas runs (drawing, raycasting) nothing changes the layout, so each
    // rectangle is worked out once, top down, as the walk reaches it (WalkCanvas does this).
    class WalkScope {
    public:
        WalkScope();
        ~WalkScope();
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

    private:
        bool outer_;
        uint64_t stamp_;
    };
    void KeepForWalk() const;

private:
    Vector2 LocalPositionFor(Vector2 anchored) const;
    mutable Vector2 anchored_{0.0f, 0.0f};
    mutable Vector2 written_{0.0f, 0.0f};  // localPosition as last written by the layout
    mutable bool synced_ = false;
    mutable Slots slots_;
    mutable Rect walkRect_;
    mutable uint64_t walkStamp_ = 0;
};

}  // namespace engine::ui
