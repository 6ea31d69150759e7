#pragma once
// Turns a horizontal scroll view whose content holds one child per page into a paged view: after
// a drag, a flick or a press of its "Left" / "Right" buttons it scrolls so that one page sits in the
// middle of the view. Distances are along x in world units, between the centre of the view's own
// rectangle and the centre of each page's rectangle, so they follow however the canvas is scaled.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
namespace ui {
class Button;
class ScrollRect;
}  // namespace ui
}  // namespace engine

class ScrollRectDrag;

class ScrollRectButtonController : public engine::Cloneable<ScrollRectButtonController> {
public:
    engine::Ref<engine::ui::ScrollRect> scrollRect;  // found in the parents on start when not set
    engine::Ref<ScrollRectDrag> dragListener;        // found or added on the view's object
    engine::Ref<engine::ui::Button> next;            // child "Right"
    engine::Ref<engine::ui::Button> back;            // child "Left"
    int clampIndex = 0;             // pages closer than this to either end are never centred
    float slowDownSpeed = 13000.0f;  // deceleration that projects a fling
    float buttonMoveTime = 0.25f;    // seconds of a scroll after a button or a dot
    float dragStandardSpeed = 2500.0f;
    float dragMaximumTime = 0.8f;    // seconds of the scroll after a drag
    float fastDragTime = 0.3f;       // longest drag, in seconds, that counts as a flick
    float fastDragVelocity = 600.0f; // lowest speed that counts as a flick
    float beginDragTime = 0.0f;
    int startChildID = 0;

    void Start() override;

    // The page whose centre is nearest the view's centre moved by `offset` (ties: the lower index);
    // null without pages.
    engine::Transform* getChild(float offset) const;
    engine::Transform* getMidChild() const { return getChild(0.0f); }
    // Index of `page` among the pages, -1 when it is not one.
    int childID(const engine::Transform* page) const;
    int pageCount() const;
    // Scrolls over `seconds` so that page `index` (held to the allowed range) is centred.
    void setMidChild(int index, float seconds);
    void nextContent(int step);

    void OnBeginDrag();
    void OnEndDrag();

    // The page `index` is taken to, by the clamping rules; -1 when no page can be centred.
    static int TargetIndex(int index, int count, int clampIndex);

private:
    engine::Transform* Content() const;
    void StopScroll();
};

namespace scrollkit {
// World x of the centre of a layout rectangle (or of the transform without one).
float CentreX(const engine::Transform& t);
}  // namespace scrollkit
