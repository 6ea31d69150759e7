#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

// Slides its panel on and off the screen along the flagged local axes: parked at 4 x the screen
// size, shown at 0. The action given to Show or Hide runs at the end of each slide that starts (so
// twice with both axes, never with neither). Nothing is cancelled first: a Show right after a Hide
// runs both slides against each other.
class CoreTweenPosition : public engine::Cloneable<CoreTweenPosition> {
public:
    static constexpr float kParkDuration = 0.1f;
    static constexpr float kSlideDuration = 0.3f;

    bool moveX = false;
    bool moveY = false;

    // Starts parking the panel off screen (a 0.1 s slide, not a jump).
    void Awake() override;
    // A parked panel moves out again when the window changes size: a park far enough for the old
    // window can lie inside a wider one.
    void LateUpdate() override;
    void Show(std::function<void()> action = nullptr);
    void Hide(std::function<void()> action = nullptr);

private:
    void Park(float duration, const std::function<void()>& action);
    void Slide(float x, float y, float duration, const std::function<void()>& action);

    bool parked_ = false;
    int parkedWidth_ = 0;  // the screen the park was measured on
    int parkedHeight_ = 0;
    engine::tween::Tween slideX_;
    engine::tween::Tween slideY_;
};
