#pragma once

#include <functional>

#include "engine/ui/PointerTrigger.h"

namespace engine {
class Transform;
}

namespace FuncGO {

// Appends an entry of `type` to the object's pointer trigger (adding one when the object has
// none); `action` runs every time that pointer event reaches the object. Each call adds an entry,
// also for a kind already bound, so both actions run. A missing object or action is logged.
void addEventTrigger(engine::Transform* transform, engine::ui::EventTriggerType type, std::function<void()> action);

// Lets the touch framework's gated pollers count presses on their object through pointer
// down / up triggers. Call once at start-up.
void InstallPointerGate();

}  // namespace FuncGO
