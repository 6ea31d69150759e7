#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

// Keeps one record per live finger and runs the callbacks a listener bound to it. A finger whose
// listener bound no start callback is dropped; callbacks left unbound are skipped.
class MultipleTouchController {
public:
    class Touch {
    public:
        bool freezing = false;  // drags are ignored while set
        int fingerID = 0;       // -1 for the mouse
        std::function<void(engine::Vector2)> onTouchStart;
        std::function<void(engine::Vector2)> onDragging;
        std::function<void(engine::Vector2)> onTouchEnd;
        engine::Vector2 lastPosition;
    };

    // Live fingers in the order they went down.
    std::vector<std::shared_ptr<Touch>> touches;
    // Binds callbacks to each new finger.
    std::function<void(Touch&)> registerNewTouch;

    MultipleTouchController() = default;
    // A copy (a cloned component) starts with no fingers and no listener.
    MultipleTouchController(const MultipleTouchController&) {}
    MultipleTouchController& operator=(const MultipleTouchController&) { return *this; }

    void touchUpdate(const engine::Touch& touch);
    void _registerNewTouch(int fingerID, engine::Vector2 position);
    void _dragging(int fingerID, engine::Vector2 position);
    void _touchEnd(int fingerID, engine::Vector2 position);
    // Ends every live finger at its last position, the earliest first.
    void releaseAllTouch();

private:
    std::shared_ptr<Touch> FindFirst(int fingerID) const;
};
