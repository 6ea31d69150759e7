/*
 * Runs a timed value through a callback. addTweenAction attaches and fills in the component, Start
 * sends the first value, and Update advances the clock until it sends the last value, reports the
 * finish and removes the component.
 */
#include "toolkit/base/TweenActionS.h"

#include <algorithm>

#include "engine/core/Time.h"

TweenActionS* TweenActionS::addTweenAction(engine::GameObject* object, std::function<void(float)> action,
                                           std::pair<float, float> range, float duration,
                                           const engine::AnimationCurve* curve) {
    if (!object) return nullptr;
    auto* t = object->AddComponent<TweenActionS>();
    t->action = std::move(action);
    t->range = range;
    t->duration = duration;
    if (curve) t->curve = *curve;
    return t;
}

void TweenActionS::Start() {
    onStart.Invoke();
    Send(range.first);
}

void TweenActionS::Update() {
    if (finished_) return;
    float dt = _ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (clampDeltaTime > 0.0f) {
        if (dt < 0.0f) return;
        dt = std::min(dt, clampDeltaTime);
    }
    if (dt == 0.0f) return;  // paused game time stands the tween still
    currentTime += dt;
    // A zero duration ends here on the first positive step, before the division below.
    if (currentTime >= duration) {
        // Set before the callbacks, so finished() already reads true inside them.
        finished_ = true;
        Send(range.second);
        onFinish.Invoke();
        engine::Destroy(this);
        return;
    }
    const float t = currentTime / duration;
    const float w = curve ? curve->Evaluate(t) : std::clamp(t, 0.0f, 1.0f);
    // Range 2 to 10, a quarter through and no curve: 2 + 0.25 * 8 = 4.
    Send(range.first + w * (range.second - range.first));
}

void TweenActionS::OnDestroy() { onDestroy.Invoke(); }
