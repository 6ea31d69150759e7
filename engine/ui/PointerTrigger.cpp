/*
 * Keeps callbacks tagged with a pointer event kind; Add appends one, and Raise runs those whose
 * kind matches, working on a copy of the list.
 */
#include "engine/ui/PointerTrigger.h"

namespace engine::ui {

void PointerTrigger::Add(EventTriggerType type, std::function<void(PointerEventData&)> fn) {
    Entry e{type, {}};
    e.callback.AddListener(std::move(fn));
    triggers.push_back(std::move(e));
}

void PointerTrigger::Raise(EventTriggerType type, PointerEventData& e) {
    // Copy first: a callback may add entries.
    const std::vector<Entry> entries = triggers;
    for (const Entry& entry : entries)
        if (entry.eventID == type) entry.callback.Invoke(e);
}

}  // namespace engine::ui
