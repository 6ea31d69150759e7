/*
 * Switches components on and off and passes their routines to the current App's scheduler.
 * enabled_ is the wish, enabledState_ what the callbacks have been told, and SetEnabled brings the
 * two together.
 */
#include "engine/core/Component.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake only the wish is stored; App::Wake reads it later.
    if (!gameObject_ || !awoken_ || destroyed_) return;
    if (enabled && gameObject_->activeInHierarchy() && !enabledState_) {
        // Set before the callback, so a nested SetEnabled sees the new state.
        enabledState_ = true;
        OnEnable();
    } else if (!enabled && enabledState_) {
        enabledState_ = false;
        OnDisable();
    }
}

Coroutine Component::StartCoroutine(Routine routine) {
    App* app = App::Current();
    if (!routine) return {};
    // Refusal comes before Release, while the routine still belongs to the argument and is dropped
    // with it.
    if (!app || !gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::Warning("Routine not started: object '" + (gameObject_ ? gameObject_->name : std::string("?")) +
                     "' is inactive");
        return {};
    }
    auto h = routine.Release();
    auto* state = new detail::RoutineState();
    h.promise().state = state;
    uint64_t id = 0;
    // Start resumes at once; the state may be gone by the time it returns.
    detail::RoutineState* s = app->scheduler().Start(this, h, state);
    if (s) id = s->id;
    return Coroutine{id};
}

void Component::StopCoroutine(Coroutine c) {
    if (App* app = App::Current(); app && c) app->scheduler().StopById(this, c.id);
}

void Component::StopAllCoroutines() {
    if (App* app = App::Current()) app->scheduler().StopAll(this);
}

}  // namespace engine
