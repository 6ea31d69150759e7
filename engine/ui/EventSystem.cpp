/*
 * Turns each frame's mouse and touch state into pointer events on UI objects. Process updates one
 * PointerEventData per pointer and passes it to HandlePointer, which raycasts when needed, then
 * sends exit and enter, then press or drag, then release events. The raycast flattens the canvases
 * into targets_, sorts it by draw order and takes the last entry that contains the point. Events
 * reach components through FindHandler, which picks an object, and Execute, which calls the
 * handlers on it. The per-pointer records in pointers_ also answer the queries that world input
 * makes.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Applies the same active and enabled test to components as Execute, so an object picked by
// FindHandler has a handler that Execute will call.
template <class H>
bool HasHandler(const GameObject& go) {
    for (auto& c : go.components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// Sends to every enabled handler H on `go`.
template <class H, class Fn>
void Execute(GameObject* go, Fn&& fn) {
    if (!go || !go->activeInHierarchy()) return;
    // The handlers are gathered before the first call, so one that adds or removes components
    // cannot upset the loop over them. Whether a handler is enabled is judged here, once.
    std::vector<Ref<Component>> handlers;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
    for (auto& h : handlers)
        if (h) fn(*dynamic_cast<H*>(h.Get()));  // a handler may destroy a later one
}

// Packs draw order into one integer that compares like (overlay, layer, order). Adding 0x80000000
// makes signed orders sort correctly as unsigned: -1 becomes 0x7FFFFFFF and 0 becomes 0x80000000.
// An overlay canvas on layer value 2 with order -1 gets 0x000100027FFFFFFF.
uint64_t SortKey(const UiContext& ctx) {
    const uint64_t bucket = ctx.overlay ? 1 : 0;
    // Clamped to 15 bits so that a layer cannot spill into the overlay bit at 48, which
    // HandlePointer reads back.
    const uint64_t layer = static_cast<uint64_t>(std::clamp(SortingLayers::Value(ctx.layer), 0, 0x7FFF));
    const uint64_t ord = static_cast<uint64_t>(static_cast<int64_t>(ctx.order) + 0x80000000LL) & 0xFFFFFFFFULL;
    return bucket << 48 | layer << 32 | ord;
}

// Enter/exit go to every object with a handler from the hit up to (not including) the common ancestor.
void SendExitEnter(PointerEventData& p, GameObject* oldHit, GameObject* newHit) {
    if (oldHit == newHit) return;
    auto chain = [](GameObject* g) {
        std::vector<GameObject*> v;
        for (; g; g = g->parentObject()) v.push_back(g);
        return v;
    };
    const auto oldChain = chain(oldHit), newChain = chain(newHit);
    // Moving from C to D, where C lies in B, and B and D both lie in A, sends exit to C and B,
    // then enter to D; A hears nothing.
    for (GameObject* g : oldChain) {
        if (std::find(newChain.begin(), newChain.end(), g) != newChain.end()) break;
        Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    }
    // Set between the two loops, so exit handlers still see the old hit in the event and enter
    // handlers see the new one.
    p.pointerEnter = newHit;
    for (GameObject* g : newChain) {
        if (std::find(oldChain.begin(), oldChain.end(), g) != oldChain.end()) break;
        Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
    }
}

}  // namespace

template <class H>
GameObject* FindHandler(GameObject* start) {
    for (GameObject* g = start; g; g = g->parentObject())
        if (g->activeInHierarchy() && HasHandler<H>(*g)) return g;
    return nullptr;
}

// The template's body is in this source file, so each handler interface that other sources search
// for needs an instantiation here, or linking fails.
template GameObject* FindHandler<IPointerEnterHandler>(GameObject*);
template GameObject* FindHandler<IPointerExitHandler>(GameObject*);
template GameObject* FindHandler<IPointerDownHandler>(GameObject*);
template GameObject* FindHandler<IPointerUpHandler>(GameObject*);
template GameObject* FindHandler<IPointerClickHandler>(GameObject*);
template GameObject* FindHandler<IBeginDragHandler>(GameObject*);
template GameObject* FindHandler<IDragHandler>(GameObject*);
template GameObject* FindHandler<IEndDragHandler>(GameObject*);

void EventSystem::Install(App& app) {
    // The flag lives in the app's services, so it counts per app. A second hook would run Process
    // twice a frame and send each press twice.
    struct Installed {
        bool done = false;
    };
    auto& flag = app.Service<Installed>();
    if (flag.done) return;
    flag.done = true;
    app.Service<EventSystem>();
    App* a = &app;
    app.AddFrameHook(FramePhase::PointerEvents, [a] { a->Service<EventSystem>().Process(); });
}

EventSystem* EventSystem::Current() {
    App* app = App::Current();
    return app ? &app->Service<EventSystem>() : nullptr;
}

void EventSystem::CollectTargets() const {
    targets_.clear();
    Camera* cam = Camera::main();
    const Matrix worldToView = cam ? cam->WorldToViewMatrix() : Matrix::Identity();
    uint32_t seq = 0;
    ForEachRootCanvas([&](GameObject& canvas) {
        WalkCanvas(canvas, worldToView, [&](Graphic& g, const UiContext& ctx) {
            if (!g.raycastTarget) return;
            auto* rt = g.rectTransform();
            if (!rt) return;
            // The inverse matrix is stored so that the hit test runs in the graphic's own space,
            // where its rectangle is axis-aligned even if the object is rotated or scaled.
            targets_.push_back({&g, ctx.LocalToView(g.gameObject()).Inverse(), rt->rect(), ctx.clipped, ctx.clip,
                                ctx.blocksRaycasts, SortKey(ctx), seq++});
        });
    });
    // Graphics with equal keys keep their walk order, so among them the one walked last counts as
    // topmost.
    std::stable_sort(targets_.begin(), targets_.end(), [](const Target& a, const Target& b) { return a.key < b.key; });
}

// Walks the sorted list from its end, topmost first. The result points into targets_ and is valid
// only until the next CollectTargets, so callers take what they need from it at once.
const EventSystem::Target* EventSystem::HitTarget(Vector2 v) const {
    CollectTargets();
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        if (!it->blocks) continue;
        if (it->clipped && !it->clip.Contains(v)) continue;
        if (it->rect.Contains(it->viewToLocal.MultiplyPoint(v))) return &*it;
    }
    return nullptr;
}

GameObject* EventSystem::RaycastView(Vector2 v) const {
    const Target* t = HitTarget(v);
    return t ? &t->graphic->gameObject() : nullptr;
}

GameObject* EventSystem::Raycast(Vector2 s) const {
    const Viewport vp = Viewport::Current();
    return RaycastView({vp.ScreenToViewX(s.x), vp.ScreenToViewY(s.y)});
}

// Counts hits on every kind of canvas, while PointerOverUi accepts only overlay ones.
bool EventSystem::IsPointerOverGameObject() const {
    for (auto& [id, p] : pointers_)
        if (p.pointerEnter) return true;
    return false;
}

bool EventSystem::PointerOverUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.overUi && it->second.pointerEnter;
}

// The flag is set on press and not cleared on release, so it can still be asked in the frame the
// pointer goes up.
bool EventSystem::PressOverUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pressOverUi;
}

// Expects position and delta to be updated already. For a lifted finger, released is true and
// present is false.
void EventSystem::HandlePointer(PointerEventData& p, bool pressed, bool released, bool present) {
    const Viewport vp = Viewport::Current();
    const Vector2 view{vp.ScreenToViewX(p.position.x), vp.ScreenToViewY(p.position.y)};
    p.viewDelta = view - p.viewPosition;
    p.viewPosition = view;
    // A new finger's viewPosition starts at zero, so the difference would be a jump rather than a
    // movement.
    if (pressed) p.viewDelta = {0, 0};
    // A pointer that stands still over a still screen keeps what it was over: the UI is walked
    // for a raycast only when the pointer moved, pressed or released, or the UI's objects changed.
    // A press that hit nothing of the UI (a card picked from the board) is the world's until it is
    // released: its moves are not raycast, so a card dragged over a button does not light it up.
    GameObject* hit = p.pointerEnter.Get();
    const bool moved = (p.delta.x != 0 || p.delta.y != 0) && !(p.pressOnNothing && !released);
    // The last test catches a hovered object that has gone: the reference still holds an address
    // but Get() gives null.
    const bool changed = pressed || released || !present || moved || !p.raycastDone ||
                         p.raycastVersion != GameObject::StructureVersion() || (p.pointerEnter.RawAddress() && !hit);
    if (changed) {
        const Target* target = HitTarget(view);
        hit = target ? &target->graphic->gameObject() : nullptr;
        p.overUi = target && (target->key >> 48) != 0;
        p.raycastDone = true;
        // Recorded before any handler runs, so a structure change made by a handler leads to a new
        // raycast next frame.
        p.raycastVersion = GameObject::StructureVersion();
    }
    SendExitEnter(p, p.pointerEnter.Get(), hit);

    if (pressed) {
        p.pressPosition = p.position;
        p.pressOverUi = p.overUi;
        p.pressOnNothing = !hit;
        p.eligibleForClick = true;
        p.dragging = false;
        GameObject* down = FindHandler<IPointerDownHandler>(hit);
        Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
        // With no down handler above the hit, the nearest click handler counts as pressed, so the
        // release can still be matched to it.
        p.pointerPress = down ? down : FindHandler<IPointerClickHandler>(hit);
        GameObject* drag = FindHandler<IDragHandler>(hit);
        p.pointerDrag = drag ? drag : FindHandler<IBeginDragHandler>(hit);
    } else if (!released && p.pointerDrag) {
        // With the default of 10, a scale of 0.5 gives 10 pixels and a scale of 1 gives 20. The
        // 0.25 floor takes over below a scale of 0.125 and keeps the threshold at 2.5.
        const float threshold = dragThreshold * std::max(vp.scale * 2.0f, 0.25f);
        if (!p.dragging && Vector2::Distance(p.position, p.pressPosition) >= threshold) {
            p.dragging = true;
            Execute<IBeginDragHandler>(p.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
            // The drag takes the pointer over: what was pressed is released without a click.
            if (p.pointerPress && p.pointerPress.Get() != p.pointerDrag.Get()) {
                Execute<IPointerUpHandler>(p.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
                p.pointerPress = nullptr;
            }
            p.eligibleForClick = false;
        }
        if (p.dragging && (p.delta.x != 0 || p.delta.y != 0))
            Execute<IDragHandler>(p.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(p); });
    }

    if (released) {
        GameObject* pressObj = p.pointerPress.Get();
        Execute<IPointerUpHandler>(pressObj, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        GameObject* clickObj = FindHandler<IPointerClickHandler>(hit);
        // The second test covers a pressed child with its own down handler inside a clickable
        // parent: the press went to the child, but both lead up to the same click handler.
        if (p.eligibleForClick && clickObj && (clickObj == pressObj || FindHandler<IPointerClickHandler>(pressObj) == clickObj))
            Execute<IPointerClickHandler>(clickObj, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
        if (p.dragging) Execute<IEndDragHandler>(p.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
        // Cleared only after the up, click and end-drag handlers, which can still read these
        // fields from the event.
        p.pointerPress = nullptr;
        p.pointerDrag = nullptr;
        p.dragging = false;
        p.eligibleForClick = false;
        p.pressOnNothing = false;
    }
    // A lifted finger is no longer over anything.
    if (!present) SendExitEnter(p, p.pointerEnter.Get(), nullptr);
}

void EventSystem::Process() {
    if (!enabled) return;
    Input* in = Input::Current();
    if (!in) return;
    {
        PointerEventData& m = pointers_[-1];
        m.pointerId = -1;
        const Vector2 pos = in->MousePosition();
        m.delta = pos - m.position;
        m.position = pos;
        HandlePointer(m, in->MouseDown(0), in->MouseUp(0), true);
    }
    // Starts with the mouse's id so that the clean-up below keeps its record.
    std::vector<int> seen{-1};
    for (const Touch& t : in->Touches()) {
        PointerEventData& p = pointers_[t.fingerId];
        p.pointerId = t.fingerId;
        const bool began = t.phase == TouchPhase::Began;
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A finger that has just landed has no earlier position to measure from.
        p.delta = began ? Vector2{} : t.position - p.position;
        p.position = t.position;
        HandlePointer(p, began, ended, !ended);
        seen.push_back(t.fingerId);
    }
    // A finger that ended is still listed this frame, so its record lasts until the finger leaves
    // the touch list. A later touch that reuses the id then starts from a fresh record.
    std::erase_if(pointers_,
                  [&](const auto& kv) { return std::find(seen.begin(), seen.end(), kv.first) == seen.end(); });
}

}  // namespace engine::ui
