#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// One pointer (the mouse is -1, touches their finger id) as the UI event system tracks it.
struct PointerEventData {
    int pointerId = -1;
    Vector2 position;       // window pixels, y up
    Vector2 delta;          // since the last frame, window pixels
    Vector2 pressPosition;  // where it went down
    Vector2 viewPosition;   // reference pixels (canvas units)
    Vector2 viewDelta;
    Ref<GameObject> pointerEnter;  // topmost hit
    Ref<GameObject> pointerPress;  // what took the press
    Ref<GameObject> pointerDrag;   // what is being dragged
    bool dragging = false;
    bool eligibleForClick = false;
    bool overUi = false;       // the topmost hit belongs to a canvas drawn over the world
    bool pressOverUi = false;  // so did the hit where the current press began
    bool pressOnNothing = false;  // the current press, still held, hit no raycast target at all
    // The event system's raycast cache: the structure version the last raycast saw.
    bool raycastDone = false;
    uint64_t raycastVersion = 0;
};

// Components that want pointer events derive from these as well as from Component; the event
// system sends each event to the nearest object, from the hit upwards, that has a handler.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine::ui
