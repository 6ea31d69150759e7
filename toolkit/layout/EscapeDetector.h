#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

// Routes the back key (Escape): of the enabled detectors the one with the highest invokeOrder
// (among equals the one enabled last) runs its onEscape, so a popup takes the key from the
// screen under it. One detector runs per key press.
class EscapeDetector : public engine::Cloneable<EscapeDetector> {
public:
    engine::ui::UIEvent<> onEscape;
    int invokeOrder = 0;

    // The enabled detectors, sorted by invokeOrder (stable: among equals, the one enabled last is last).
    static inline std::vector<EscapeDetector*> escapers;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Leave();
    static inline int64_t handledFrame_ = -1;  // the frame whose key press has been handled
};
