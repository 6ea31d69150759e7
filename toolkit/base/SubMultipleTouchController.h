#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "toolkit/base/MultipleTouchController.h"

// A touch target of the routing pollers: receives the fingers that start on it.
class SubMultipleTouchController : public engine::Component {
public:
    int order = 0;          // the highest matching order gets the finger
    std::string parentTag;  // the routing component's touchTag
    std::function<void(MultipleTouchController::Touch&)> registerNewTouch;

    // Live targets in the order they woke (handles: a destroyed one reads as gone).
    static std::vector<engine::Ref<SubMultipleTouchController>> subTouchs;

    virtual bool isMatch(engine::Vector2 screenPosition) = 0;

    void Awake() override;
    void OnDestroy() override;

    // The target for a finger at `screenPosition`: highest order, the later-woken among equals.
    static SubMultipleTouchController* Pick(const std::string& tag, engine::Vector2 screenPosition);
};
