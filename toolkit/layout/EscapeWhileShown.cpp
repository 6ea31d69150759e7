/*
 * Makes a detector follow a visibility test: Attach builds the pair on one object, and Sync copies
 * the test's answer to the detector's enabled state. A missing test counts as not shown.
 */
#include "toolkit/layout/EscapeWhileShown.h"

#include "engine/core/GameObject.h"

void EscapeWhileShown::Sync() {
    if (!detector) return;
    const bool on = shown && shown();
    if (detector->enabled() != on) detector->SetEnabled(on);
}

EscapeDetector* EscapeWhileShown::Attach(engine::GameObject& object, int order, std::function<bool()> shown,
                                         std::function<void()> action) {
    auto* detector = object.AddComponent<EscapeDetector>();
    detector->invokeOrder = order;
    detector->onEscape.AddListener(std::move(action));
    // Off until the watch first finds the panel shown.
    detector->SetEnabled(false);
    auto* watch = object.AddComponent<EscapeWhileShown>();
    watch->shown = std::move(shown);
    watch->detector = detector;
    return detector;
}
