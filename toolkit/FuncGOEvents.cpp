/*
 * Binds argument-free callbacks to an object's pointer trigger, and hands MultipleTouchBehaviour a
 * binder that hooks a press and a release through the same path.
 */
#include "toolkit/FuncGOEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "toolkit/base/MultipleTouchBehaviour.h"

namespace FuncGO {

void addEventTrigger(engine::Transform* transform, engine::ui::EventTriggerType type, std::function<void()> action) {
    if (!transform || !action) {
        engine::Log::Warning("addEventTrigger: no object or no action; nothing bound");
        return;
    }
    engine::GameObject& go = transform->gameObject();
    auto* trigger = go.GetComponent<engine::ui::PointerTrigger>();
    if (!trigger) trigger = go.AddComponent<engine::ui::PointerTrigger>();
    // The wrapper owns the moved action and drops the event data, so callers need not know the
    // pointer event type.
    trigger->Add(type, [action = std::move(action)](engine::ui::PointerEventData&) { action(); });
}

void InstallPointerGate() {
    MultipleTouchBehaviour::SetPointerGateBinder(
        [](engine::GameObject& object, std::function<void()> onDown, std::function<void()> onUp) {
            addEventTrigger(&object.transform(), engine::ui::EventTriggerType::PointerDown, std::move(onDown));
            // Finds the trigger left by the line above, so both entries share one component.
            addEventTrigger(&object.transform(), engine::ui::EventTriggerType::PointerUp, std::move(onUp));
        });
}

}  // namespace FuncGO
