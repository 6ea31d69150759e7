/*
 * Feeds the frame's touches, or the mouse when there are none, into a MultipleTouchController and
 * routes new fingers to SubMultipleTouchController targets. Poll is the shared step: it refuses
 * presses that the UI took or the gate forbids, and hands moves and ends on to the controller. For
 * a new finger the controller calls registerNewTouch, set in Awake by the routing classes, to pick
 * a target and bind callbacks. MultipleObjectTouchBehaviour wraps the target's callbacks to allow
 * one routed finger at a time, while the other two routers let the target bind to the finger
 * directly.
 */
#include "toolkit/base/MultipleTouchBehaviour.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerTrigger.h"
#include "toolkit/base/SubMultipleTouchController.h"

using engine::Input;
using engine::Vector2;

namespace toolkit_touch {

// The object's pointer trigger, added when it has none, gets one more entry per kind.
void BindWithPointerTrigger(engine::GameObject& g, std::function<void()> down, std::function<void()> up) {
    using engine::ui::EventTriggerType;
    auto* trigger = g.GetComponent<engine::ui::PointerTrigger>();
    if (!trigger) trigger = g.AddComponent<engine::ui::PointerTrigger>();
    trigger->Add(EventTriggerType::PointerDown, [down](engine::ui::PointerEventData&) { down(); });
    trigger->Add(EventTriggerType::PointerUp, [up](engine::ui::PointerEventData&) { up(); });
}

PointerGateBinder& PointerGate() {
    // A function-local static is built on first use, so the default binder is in place whatever
    // the initialization order of other statics.
    static PointerGateBinder binder = BindWithPointerTrigger;
    return binder;
}

namespace {

// What the UI took this frame (its pointer step runs before this poll): a press on a panel, a
// popup or a button is never the world's, and a release over one does not land on the world.
bool PressTakenByUi(int pointerId) {
    const engine::ui::EventSystem* ui = engine::ui::EventSystem::Current();
    return ui && ui->PressOverUi(pointerId);
}
bool OverUi(int pointerId) {
    const engine::ui::EventSystem* ui = engine::ui::EventSystem::Current();
    return ui && ui->PointerOverUi(pointerId);
}

// A live finger released over the UI ends where the world last saw it.
Vector2 EndPoint(const MultipleTouchController& c, int fingerId, Vector2 at) {
    if (!OverUi(fingerId)) return at;
    for (const auto& t : c.touches)
        if (t && t->fingerID == fingerId) return t->lastPosition;
    return at;
}

}  // namespace

void Poll(MultipleTouchController& c, engine::Vector3& lastMouse, bool gated) {
    const auto& touches = Input::touches();
    if (!touches.empty()) {
        // Copy: callbacks may do anything, and the snapshot must not shift under us.
        const size_t n = touches.size();
        for (size_t i = 0; i < n && i < Input::touches().size(); ++i) {
            engine::Touch t = Input::touches()[i];
            // Only the start of a refused finger is filtered; its later moves and end still reach
            // the controller, which finds no record for them and does nothing.
            if (t.phase == engine::TouchPhase::Began && (gated || PressTakenByUi(t.fingerId))) continue;
            if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled)
                t.position = EndPoint(c, t.fingerId, t.position);
            c.touchUpdate(t);
        }
        // While touches exist the mouse is not read, so one poll never feeds both sources.
        return;
    }
    const Vector2 mouse = Input::mousePosition();
    if (Input::GetMouseButtonUp(0)) {
        c._touchEnd(-1, EndPoint(c, -1, mouse));
    } else if (Input::GetMouseButtonDown(0)) {
        if (!gated && !PressTakenByUi(-1)) {
            // The press picks what lies under it, even when the pointer moved on within the frame;
            // that move is then this frame's drag.
            const Vector2 press = Input::mousePressPosition(0);
            c._registerNewTouch(-1, press);
            lastMouse = {press.x, press.y, 0.0f};
            if (mouse.x != press.x || mouse.y != press.y) {
                c._dragging(-1, mouse);
                lastMouse = {mouse.x, mouse.y, 0.0f};
            }
        }
    } else if (Input::GetMouseButton(0) && (mouse.x != lastMouse.x || mouse.y != lastMouse.y)) {
        // The press position is not moved on: once left, a drag comes every frame while held.
        c._dragging(-1, mouse);
    }
}

}  // namespace toolkit_touch

void MultipleTouchBehaviour::SetPointerGateBinder(PointerGateBinder binder) {
    toolkit_touch::PointerGate() = binder ? std::move(binder) : PointerGateBinder(toolkit_touch::BindWithPointerTrigger);
}

void MultipleTouchBehaviour::Awake() {
    if (!useEventTrigger) return;
    auto& binder = toolkit_touch::PointerGate();
    if (!binder) {
        engine::Log::Warning("Touch gate on '" + gameObject().name + "' has no pointer events to listen to");
        return;
    }
    // The bound callbacks are held outside this component, so they go through a handle that is
    // tested before pointerCount is changed.
    engine::Ref<MultipleTouchBehaviour> self = this;
    binder(gameObject(), [self] { if (self) ++self->pointerCount; }, [self] { if (self) --self->pointerCount; });
}

void MultipleTouchBehaviour::LateUpdate() {
    if (delayFrame > 0) {
        --delayFrame;
        return;
    }
    if (!inUpdating) return;
    // With the gate on, new fingers need pointerCount above 0; fingers already down keep moving
    // and ending.
    toolkit_touch::Poll(multiTouchController, lastMousePosition, useEventTrigger && pointerCount <= 0);
}

void MultipleTouchBehaviour::OnDisable() { multiTouchController.releaseAllTouch(); }

void MultipleObjectTouchBehaviour::Awake() {
    // The base Awake binds the pointer gate, so it must still run when useEventTrigger is set.
    MultipleTouchBehaviour::Awake();
    multiTouchController.registerNewTouch = [this](MultipleTouchController::Touch& t) {
        MultipleTouchController::Touch* finger = &t;
        bool routed = false;
        std::shared_ptr<MultipleTouchController::Touch> copy;
        auto attached = std::make_shared<bool>(true);
        if (!currentTouch && count == 0) {
            if (SubMultipleTouchController* target = SubMultipleTouchController::Pick(touchTag, t.lastPosition)) {
                // The target binds its callbacks to a copy, so its drag can be ended early while
                // the real finger's record stays live in the controller until it lifts.
                copy = std::make_shared<MultipleTouchController::Touch>();
                copy->fingerID = t.fingerID;
                copy->lastPosition = t.lastPosition;
                if (target->registerNewTouch) target->registerNewTouch(*copy);
                routed = true;
                currentTouch = finger;
            }
        }
        if (routed) {
            t.onTouchStart = [copy](Vector2 p) {
                if (copy->onTouchStart) copy->onTouchStart(p);
            };
            // With a second finger down count is 2, so the first finger's next move ends the
            // routed drag and clears attached. The later real end then only resets currentTouch
            // and lowers count, and the target's end callback runs once.
            t.onDragging = [this, copy, attached](Vector2 p) {
                if (!*attached) return;
                if (count <= 1) {
                    if (copy->onDragging) copy->onDragging(p);
                } else {
                    *attached = false;
                    if (copy->onTouchEnd) copy->onTouchEnd(p);
                }
            };
            t.onTouchEnd = [this, copy, attached, finger](Vector2 p) {
                if (*attached && copy->onTouchEnd) copy->onTouchEnd(p);
                *attached = false;
                if (currentTouch == finger) currentTouch = nullptr;
                --count;
            };
        } else {
            // The empty start callback matters: without it the controller would drop the finger
            // without running its end, count would stay raised, and no later finger could be
            // routed, because that needs count 0.
            t.onTouchStart = [](Vector2) {};
            t.onDragging = [](Vector2) {};
            t.onTouchEnd = [this](Vector2) { --count; };
        }
        ++count;
    };
}

static void RouteItself(const std::string& tag, MultipleTouchController::Touch& t) {
    SubMultipleTouchController* target = SubMultipleTouchController::Pick(tag, t.lastPosition);
    // t is the controller's own record here, so the callbacks the target binds and the freezing
    // flag it sets act on the finger itself.
    if (target && target->registerNewTouch) target->registerNewTouch(t);
}

void MultipleObjectTouchLateUpdateBehaviour::Awake() {
    multiTouchController.registerNewTouch = [this](MultipleTouchController::Touch& t) { RouteItself(touchTag, t); };
}

void MultipleObjectTouchFixedUpdateBehaviour::Awake() {
    multiTouchController.registerNewTouch = [this](MultipleTouchController::Touch& t) { RouteItself(touchTag, t); };
}
