/*
 * Pages a scroll view sideways so that a page comes to rest at the view's centre. Start hooks up a
 * drag listener and two buttons; a button steps from the centred page, while the end of a drag
 * projects the release speed to a landing page. Both paths end in setMidChild, which limits the
 * index, stops running motion and tweens the content. Distances between pages are compared in
 * world x.
 */
#include "toolkit/ui/ScrollRectButtonController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "toolkit/ui/ScrollRectDrag.h"

using engine::Transform;

namespace scrollkit {

// Averages two opposite corners, so the result does not depend on where the pivot is: corners at x
// 100 and 500 give 300.
float CentreX(const Transform& t) {
    if (auto* rt = engine::ui::RectTransform::Of(t.gameObject())) {
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        return (c[0].x + c[2].x) * 0.5f;
    }
    return t.position().x;
}

}  // namespace scrollkit

namespace {

// Looks at direct children only and stops at the first with the name, even if that one carries no
// button.
engine::ui::Button* ChildButton(const Transform& t, const char* name) {
    for (int i = 0; i < t.childCount(); ++i) {
        Transform* c = t.GetChild(i);
        if (c->gameObject().name == name) return c->gameObject().GetComponent<engine::ui::Button>();
    }
    return nullptr;
}

}  // namespace

void ScrollRectButtonController::Start() {
    if (!scrollRect) scrollRect = GetComponentInParent<engine::ui::ScrollRect>();
    if (!scrollRect) {
        engine::Log::Warning("ScrollRectButtonController: no scroll view; paging is off");
        return;
    }
    engine::GameObject& view = scrollRect->gameObject();
    if (!dragListener) dragListener = view.GetComponent<ScrollRectDrag>();
    if (!dragListener) dragListener = view.AddComponent<ScrollRectDrag>();
    // The callbacks hold a Ref, as the view and the buttons may outlive this component.
    engine::Ref<ScrollRectButtonController> self(this);
    dragListener->onBeginDrag.AddListener([self] {
        if (self) self->OnBeginDrag();
    });
    dragListener->onEndDrag.AddListener([self] {
        if (self) self->OnEndDrag();
    });
    if (!next) next = ChildButton(transform(), "Right");
    if (!back) back = ChildButton(transform(), "Left");
    if (next) next->onClick.AddListener([self] {
        if (self) self->nextContent(1);
    });
    if (back) back->onClick.AddListener([self] {
        if (self) self->nextContent(-1);
    });
}

// A non-null result also means scrollRect is set, which getChild and setMidChild rely on when they
// measure the view's centre.
Transform* ScrollRectButtonController::Content() const {
    if (!scrollRect || !scrollRect->content) return nullptr;
    return &scrollRect->content->transform();
}

int ScrollRectButtonController::pageCount() const {
    const Transform* content = Content();
    return content ? content->childCount() : 0;
}

// Finds the page nearest to a point `offset` from the view's centre. With the centre at 500, an
// offset of -300 and pages at 100, 500 and 900, the point is 200 and the first page wins at
// distance 100.
Transform* ScrollRectButtonController::getChild(float offset) const {
    Transform* content = Content();
    if (!content || content->childCount() == 0) return nullptr;
    const float centre = scrollkit::CentreX(scrollRect->transform()) + offset;
    Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < content->childCount(); ++i) {
        Transform* page = content->GetChild(i);
        const float d = std::fabs(scrollkit::CentreX(*page) - centre);
        if (d < bestDistance) {  // strict: a tie keeps the lower index
            bestDistance = d;
            best = page;
        }
    }
    return best;
}

int ScrollRectButtonController::childID(const Transform* page) const {
    const Transform* content = Content();
    if (!content || !page || page->parent() != content) return -1;
    return page->GetSiblingIndex();
}

// Moves an index away from the first and last clampIndex pages. With 6 pages and clampIndex 1,
// index 0 becomes 1; index 9 is first cut to 6, one past the last page, and the second branch then
// brings it to 4.
int ScrollRectButtonController::TargetIndex(int index, int count, int clampIndex) {
    if (count <= 0) return -1;
    int i = std::min(std::max(index, 0), count);
    if (i < clampIndex) i = clampIndex;
    else if (count - 1 - i < clampIndex) i = count - 1 - clampIndex;
    // A clamp wider than half the pages leaves no page that may be centred.
    return i >= 0 && i < count ? i : -1;
}

// Both kinds of motion have to end, or the leftover scroll speed or an earlier tween would compete
// with the next move.
void ScrollRectButtonController::StopScroll() {
    if (scrollRect) scrollRect->StopMovement();
    if (Transform* content = Content()) engine::tween::Kill(content);
}

void ScrollRectButtonController::setMidChild(int index, float seconds) {
    Transform* content = Content();
    const int target = TargetIndex(index, pageCount(), clampIndex);
    if (!content || target < 0) return;
    StopScroll();
    // Moving the content by the gap between the centres brings the page to the middle: view at 500
    // and page at 800 give -300. It is measured after StopScroll, so no older motion shifts it.
    const float dx = scrollkit::CentreX(scrollRect->transform()) - scrollkit::CentreX(*content->GetChild(target));
    const engine::Vector3 to = content->position() + engine::Vector3{dx, 0, 0};
    engine::tween::Move(*content, to, std::max(seconds, 0.0f)).SetEase(engine::tween::Ease::OutExpo);
}

// Running off an end is left to TargetIndex: with 6 pages and clampIndex 0, a step from 5 to 6
// comes back as 5.
void ScrollRectButtonController::nextContent(int step) {
    setMidChild(childID(getMidChild()) + step, buttonMoveTime);
}

void ScrollRectButtonController::OnBeginDrag() {
    beginDragTime = engine::Time::time();
    // A tween still running would pull the content away from the finger.
    if (Transform* content = Content()) engine::tween::Kill(content);
    startChildID = childID(getMidChild());
}

void ScrollRectButtonController::OnEndDrag() {
    if (!scrollRect) return;
    // Read before StopScroll, which ends the motion this speed belongs to.
    const float v = scrollRect->velocity.x;
    // The time grows with the fifth root of the speed: at 1024 the root is 4, so a slowDownSpeed
    // of 2 or -2 gives 2.
    const float t = std::fabs(std::pow(std::fabs(v), 0.2f) / slowDownSpeed);
    // The projected travel is in the content's units; the pages are measured in world units.
    const float d = (v * t + 0.5f * slowDownSpeed * t * t) * scrollRect->transform().lossyScale().x;
    StopScroll();
    // Content that travels right by d brings in the page now d left of the centre, hence the
    // minus.
    int target = childID(getChild(-d));
    const bool quick = engine::Time::time() - beginDragTime <= fastDragTime;
    // A quick flick whose projection lands on the starting page still turns one page: from page 2,
    // rightward speed goes to 1 and leftward to 3. setMidChild limits the result at the ends.
    if (quick && std::fabs(v) >= fastDragVelocity && target == startChildID) target += v >= 0 ? -1 : 1;
    setMidChild(target, dragMaximumTime);
}
