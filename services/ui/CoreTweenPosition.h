#pragma once

#include <functional>

#include "engine/core/Component.h"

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
    void Show(std::function<void()> action = nullptr);
    void Hide(std::function<void()> action = nullptr);

private:
    void Slide(float x, float y, float duration, const std::function<void()>& action);
};
