/*
 * Parking, showing and hiding are all one Slide with a different target, duration and action.
 */
#include "services/ui/CoreTweenPosition.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace {
// On a screen 1080 wide the panel parks at x = 4320. The size is read at each call, so a resize
// counts from the next slide on.
float ParkX() { return static_cast<float>(4 * engine::Screen::width()); }
float ParkY() { return static_cast<float>(4 * engine::Screen::height()); }
}  // namespace

void CoreTweenPosition::Awake() { Slide(ParkX(), ParkY(), kParkDuration, nullptr); }

void CoreTweenPosition::Show(std::function<void()> action) { Slide(0.0f, 0.0f, kSlideDuration, action); }

void CoreTweenPosition::Hide(std::function<void()> action) { Slide(ParkX(), ParkY(), kSlideDuration, action); }

void CoreTweenPosition::Slide(float x, float y, float duration, const std::function<void()>& action) {
    if (moveX) {
        auto t = engine::tween::LocalMoveX(transform(), x, duration);
        if (action) t.OnComplete(action);
    }
    if (moveY) {
        // The axes are independent tweens, each with its own completion.
        auto t = engine::tween::LocalMoveY(transform(), y, duration);
        if (action) t.OnComplete(action);
    }
}
