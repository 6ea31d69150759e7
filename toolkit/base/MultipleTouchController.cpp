/*
 * Turns touch phases into start, drag and end callbacks on one shared record per finger id. A
 * start creates the record, lets registerNewTouch bind its callbacks and keeps it only if a start
 * callback was bound; later calls find the record by id and ignore unknown ids.
 */
#include "toolkit/base/MultipleTouchController.h"

#include <algorithm>

using engine::TouchPhase;
using engine::Vector2;

void MultipleTouchController::touchUpdate(const engine::Touch& t) {
    switch (t.phase) {
        case TouchPhase::Began: _registerNewTouch(t.fingerId, t.position); break;
        case TouchPhase::Moved: _dragging(t.fingerId, t.position); break;
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: _touchEnd(t.fingerId, t.position); break;
    }
}

std::shared_ptr<MultipleTouchController::Touch> MultipleTouchController::FindFirst(int id) const {
    for (auto& t : touches)
        if (t->fingerID == id) return t;
    return nullptr;
}

void MultipleTouchController::_registerNewTouch(int id, Vector2 pos) {
    // A reused id or a missed end never leaves two records with one id.
    if (FindFirst(id)) _touchEnd(id, pos);
    auto record = std::make_shared<Touch>();
    record->fingerID = id;
    record->lastPosition = pos;
    touches.push_back(record);
    if (registerNewTouch) registerNewTouch(*record);
    if (record->onTouchStart) {
        record->onTouchStart(pos);
    } else {
        // Searched for here because the listener may have changed touches, which could invalidate
        // an iterator or index taken at push_back.
        auto it = std::find(touches.begin(), touches.end(), record);
        if (it != touches.end()) touches.erase(it);
    }
}

void MultipleTouchController::_dragging(int id, Vector2 pos) {
    auto record = FindFirst(id);
    if (!record || record->freezing) return;
    if (record->onDragging) record->onDragging(pos);
    // Set after the callback, so onDragging can still read the previous position from the record.
    record->lastPosition = pos;
}

void MultipleTouchController::_touchEnd(int id, Vector2 pos) {
    auto record = FindFirst(id);
    if (!record) return;
    auto it = std::find(touches.begin(), touches.end(), record);
    // Removed before the callback runs, so an end callback that calls releaseAllTouch does not end
    // this finger again.
    if (it != touches.end()) touches.erase(it);
    if (record->onTouchEnd) record->onTouchEnd(pos);
    record->lastPosition = pos;
}

void MultipleTouchController::releaseAllTouch() {
    // Bounded: an end callback that starts a finger must not keep this going forever.
    for (size_t guard = touches.size() + 64; !touches.empty() && guard > 0; --guard) {
        auto first = touches.front();
        _touchEnd(first->fingerID, first->lastPosition);
    }
}
