#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "toolkit/base/Listeners.h"

// Feeds a value running from range.first to range.second into `action` every frame for `duration`
// seconds, then removes itself. onDestroy runs whenever the component goes, also when interrupted
// (an interrupted tween gets neither its last value nor onFinish).
class TweenActionS : public engine::Cloneable<TweenActionS> {
public:
    float duration = 0.0f;
    std::pair<float, float> range{0.0f, 1.0f};
    std::optional<engine::AnimationCurve> curve;  // none: linear, clamped to the range
    float currentTime = 0.0f;
    std::function<void(float)> action;
    Listeners<> onStart;
    Listeners<> onFinish;
    Listeners<> onDestroy;
    float clampDeltaTime = -1.0f;  // above 0: the largest step counted per frame

    // Attaches a new tween to `object`; it starts before its first per-frame step.
    static TweenActionS* addTweenAction(engine::GameObject* object, std::function<void(float)> action,
                                        std::pair<float, float> range, float duration,
                                        const engine::AnimationCurve* curve = nullptr);
    TweenActionS* ignoreTimeScale(bool ignore) {
        _ignoreTimeScale = ignore;
        return this;
    }
    bool finished() const { return finished_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Send(float v) {
        if (action) action(v);
    }
    bool _ignoreTimeScale = false;
    bool finished_ = false;
};
