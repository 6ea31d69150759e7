#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "toolkit/base/MultipleTouchController.h"

// Binds pointer-down and pointer-up on an object to two actions. By default through the object's
// UI pointer trigger (added when missing); tests and other front ends may replace it.
using PointerGateBinder =
    std::function<void(engine::GameObject& object, std::function<void()> onDown, std::function<void()> onUp)>;

namespace toolkit_touch {
PointerGateBinder& PointerGate();
// The default binding: entries on the object's ui::PointerTrigger.
void BindWithPointerTrigger(engine::GameObject& object, std::function<void()> onDown, std::function<void()> onUp);
// One poll of the frame's input into `controller`: touches in platform order, else the mouse as
// finger -1. `gated` refuses new fingers.
void Poll(MultipleTouchController& controller, engine::Vector3& lastMousePosition, bool gated);
}  // namespace toolkit_touch

// Polls the input after the frame's update step and feeds its controller. A subclass sets
// multiTouchController.registerNewTouch and binds, per finger, at least start and end.
class MultipleTouchBehaviour : public engine::Component {
public:
    bool useEventTrigger = false;  // accept new fingers only while a pointer is pressed on this object
    MultipleTouchController multiTouchController;
    engine::Vector3 lastMousePosition;
    int pointerCount = 0;
    int delayFrame = 0;  // frames to skip before polling starts
    bool inUpdating = true;

    // Null restores the pointer-trigger binding.
    static void SetPointerGateBinder(PointerGateBinder binder);

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
};

// Hands each new finger to the highest-order matching SubMultipleTouchController whose parentTag is
// touchTag; one finger at a time, and a second finger ends the routed drag at the first one's next move.
class MultipleObjectTouchBehaviour : public engine::Cloneable<MultipleObjectTouchBehaviour, MultipleTouchBehaviour> {
public:
    std::string touchTag;
    int count = 0;
    MultipleTouchController::Touch* currentTouch = nullptr;

    void Awake() override;
};

// The same poll without gate, delay or on/off flag; releases nothing when disabled.
class MultipleTouchLateUpdateBehaviour : public engine::Component {
public:
    MultipleTouchController multiTouchController;
    engine::Vector3 lastMousePosition;
    void LateUpdate() override { toolkit_touch::Poll(multiTouchController, lastMousePosition, false); }
};

// The same poll in the fixed time step.
class MultipleTouchFixedUpdateBehaviour : public engine::Component {
public:
    MultipleTouchController multiTouchController;
    engine::Vector3 lastMousePosition;
    void FixedUpdate() override { toolkit_touch::Poll(multiTouchController, lastMousePosition, false); }
};

// Routing on those pollers: each finger itself goes to the best target's registerNewTouch; with no
// target it gets no start callback and is dropped.
class MultipleObjectTouchLateUpdateBehaviour
    : public engine::Cloneable<MultipleObjectTouchLateUpdateBehaviour, MultipleTouchLateUpdateBehaviour> {
public:
    std::string touchTag;
    void Awake() override;
};

class MultipleObjectTouchFixedUpdateBehaviour
    : public engine::Cloneable<MultipleObjectTouchFixedUpdateBehaviour, MultipleTouchFixedUpdateBehaviour> {
public:
    std::string touchTag;
    void Awake() override;
};
