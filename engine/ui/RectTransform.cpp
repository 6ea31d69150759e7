/*
 * Computes a UI rectangle from its parent's size, the anchors, the pivot and sizeDelta, and keeps
 * the Transform's local position in step with the anchored position. Sizes are found on demand up
 * the parent chain, ending at a root canvas or at an object whose parent has no rectangle, where
 * the view size applies. Component lookups are kept until the structure version changes, and
 * rectangles for as long as a walk runs. Sync decides whether the Transform or the layout moved
 * last, so position reads and writes call it first.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/render/Viewport.h"

namespace engine::ui {

namespace {
// A root canvas covers the whole window: the reference screen grown to the window's shape.
Vector2 ViewSize() {
    const Viewport vp = Viewport::Current();
    return {vp.viewWidth, vp.viewHeight};
}

bool IsRootCanvas(const GameObject& go) {
    if (!go.GetComponent<Canvas>()) return false;
    for (GameObject* p = go.parentObject(); p; p = p->parentObject())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

// A rectangle whose parent has no rectangle sits on the reference screen.
Vector2 SizeOf(const RectTransform* parent) { return parent ? parent->rect().size() : ViewSize(); }

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// The walk in progress: its stamp, 0 when none runs.
uint64_t g_walkStamp = 0;
uint64_t g_nextStamp = 1;
}  // namespace

RectTransform::WalkScope::WalkScope() : outer_(g_walkStamp == 0), stamp_(g_walkStamp) {
    // Only the outermost scope takes a new stamp, and only it resets the stamp to 0 at its end;
    // nested scopes share it. Stamps count up, so rectangles kept in an earlier walk do not match.
    if (outer_) g_walkStamp = g_nextStamp++;
}

RectTransform::WalkScope::~WalkScope() { g_walkStamp = outer_ ? 0 : stamp_; }

void RectTransform::KeepForWalk() const {
    if (g_walkStamp == 0) return;
    // Cleared first so that rect() computes afresh instead of returning the kept value. From then
    // on, size changes do not show in rect() until the walk ends.
    walkStamp_ = 0;
    walkRect_ = rect();
    walkStamp_ = g_walkStamp;
}

RectTransform* RectTransform::Of(const GameObject& go) {
    return go.CachedComponent<RectTransform>(GameObject::Lookup::UiRect);
}

const RectTransform::Slots& RectTransform::slots() const {
    // Parent and component pointers hold for one structure version; a different version looks them
    // all up again.
    if (slots_.version == GameObject::StructureVersion()) return slots_;
    const GameObject& go = gameObject();
    slots_.version = GameObject::StructureVersion();
    GameObject* p = go.parentObject();
    slots_.parent = p ? Of(*p) : nullptr;
    slots_.root = IsRootCanvas(go);
    slots_.canvas = go.GetComponent<Canvas>();
    slots_.mask = go.GetComponent<Mask>();
    slots_.groups = go.GetComponents<CanvasGroup>();
    slots_.graphics = go.GetComponents<Graphic>();
    return slots_;
}

Vector2 RectTransform::ParentSize() const { return SizeOf(slots().parent); }

Rect RectTransform::rect() const {
    // The test against 0 matters: outside a walk both stamps can be 0, and a stale rectangle would
    // match.
    if (walkStamp_ != 0 && walkStamp_ == g_walkStamp) return walkRect_;
    if (slots().root) {
        const Vector2 view = ViewSize();
        return {-view.x * 0.5f, -view.y * 0.5f, view.x, view.y};
    }
    const Vector2 ps = ParentSize();
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a sizeDelta of 20, the width is 400 +
    // 20 = 420, and a pivot of 0.5 puts x at -210. If both anchors are equal, sizeDelta is the
    // size itself.
    const Vector2 size{ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::LocalPositionFor(Vector2 anchored) const {
    Vector2 parentPivot{0.5f, 0.5f};
    Vector2 ps = ViewSize();
    if (const RectTransform* prt = slots().parent) {
        const Rect r = prt->rect();
        ps = r.size();
        // Reads the pivot back from the rect, whose x is -pivot * width. This also gives 0.5 for a
        // root canvas, whose rect ignores its pivot field; a zero size falls back to the middle.
        parentPivot = {r.width != 0 ? -r.x / r.width : 0.5f, r.height != 0 ? -r.y / r.height : 0.5f};
    }
    const Vector2 anchorRef{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                            anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    // In a parent 800 wide with a centred pivot, an anchor at 0 and an anchored x of 50 give (0 -
    // 0.5) * 800 + 50 = -350.
    return Mul(anchorRef - parentPivot, ps) + anchored;
}

void RectTransform::Sync() const {
    if (slots().root) return;
    Transform& t = transform();
    const Vector2 local{t.localPosition.x, t.localPosition.y};
    // written_ is the last position stored or accepted here, so a difference means that other code
    // moved the Transform.
    if (!synced_ || local != written_) {
        // First sight, or the Transform was moved directly: the layout follows it.
        anchored_ = local - LocalPositionFor({0, 0});
        synced_ = true;
        written_ = local;
        return;
    }
    // The parent may have changed size: keep anchoredPosition, move the Transform.
    const Vector2 want = LocalPositionFor(anchored_);
    // If the parent grows from 800 to 1000 around its centre, a child anchored at the left moves
    // by -100.
    if (want != local) {
        t.localPosition.x = want.x;
        t.localPosition.y = want.y;
    }
    written_ = want;
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    // Marks the object as synced, so a later parent resize keeps this position instead of deriving
    // a new one from the Transform.
    Sync();
    anchored_ = p;
    const Vector2 want = LocalPositionFor(p);
    transform().localPosition.x = want.x;
    transform().localPosition.y = want.y;
    written_ = want;
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta, pivot); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(sizeDelta, Vector2{1, 1} - pivot); }

void RectTransform::SetOffsetMin(Vector2 v) {
    // Read before sizeDelta changes, since the opposite edge must stay put: with max 100, v 20 and
    // pivot 0.5, sizeDelta becomes 80 and the position 60.
    const Vector2 max = offsetMax();
    sizeDelta = max - v;
    SetAnchoredPosition(v + Mul(sizeDelta, pivot));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 min = offsetMin();
    sizeDelta = v - min;
    SetAnchoredPosition(min + Mul(sizeDelta, pivot));
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    // Solves the size formula of rect() for sizeDelta: a width of 300 in a parent of 800 with
    // stretched anchors needs -500. The other axis is untouched.
    const Vector2 ps = ParentSize();
    if (horizontal) sizeDelta.x = size - ps.x * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = size - ps.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::GetWorldCorners(Vector3 (&c)[4]) const {
    // The matrix reads the Transform, so a pending parent resize must be applied first. Corners
    // run clockwise from the lower left in local space.
    Sync();
    const Rect r = rect();
    const Matrix m = transform().LocalToWorldMatrix();
    const Vector2 p[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) c[i] = m.MultiplyPoint(p[i]);
}

}  // namespace engine::ui
