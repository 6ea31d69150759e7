/*
 * Keeps one shared list of touch targets, which a target joins on waking and leaves on
 * destruction, and chooses from it the target that gets a finger.
 */
#include "toolkit/base/SubMultipleTouchController.h"

#include <algorithm>

std::vector<engine::Ref<SubMultipleTouchController>> SubMultipleTouchController::subTouchs;

void SubMultipleTouchController::Awake() { subTouchs.emplace_back(this); }

void SubMultipleTouchController::OnDestroy() {
    std::erase_if(subTouchs, [this](const auto& r) { return !r || r.Get() == this; });
}

SubMultipleTouchController* SubMultipleTouchController::Pick(const std::string& tag, engine::Vector2 pos) {
    SubMultipleTouchController* best = nullptr;
    // Copy: isMatch is the target's own code.
    auto list = subTouchs;
    for (auto& r : list) {
        SubMultipleTouchController* s = r.Get();
        if (!s || s->parentTag != tag || !s->isMatch(pos)) continue;
        // Equal orders replace the earlier choice: matching orders 1, 3, 3 give the third.
        if (!best || s->order >= best->order) best = s;
    }
    return best;
}
