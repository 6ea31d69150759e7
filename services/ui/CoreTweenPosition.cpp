/*
 * Moves a panel between its place at 0 and a parking spot off screen. Awake and Hide go through
 * Park, which notes the screen size before sliding out; Show clears the parked state and slides
 * in. LateUpdate compares the noted size with the current one to keep a parked panel outside.
 */
#include "services/ui/CoreTweenPosition.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace {
// A screen 1920 wide parks the panel at 7680.
float ParkX() { return static_cast<float>(4 * engine::Screen::width()); }
float ParkY() { return static_cast<float>(4 * engine::Screen::height()); }
}  // namespace

void CoreTweenPosition::Awake() { Park(kParkDuration, nullptr); }

void CoreTweenPosition::LateUpdate() {
    // A resize during a slide is not lost: the noted size stays old until the slide has ended, and
    // the next check then moves the panel.
    if (!parked_ || slideX_.IsActive() || slideY_.IsActive()) return;
    if (parkedWidth_ == engine::Screen::width() && parkedHeight_ == engine::Screen::height()) return;
    parkedWidth_ = engine::Screen::width();
    parkedHeight_ = engine::Screen::height();
    if (moveX) transform().localPosition.x = ParkX();
    if (moveY) transform().localPosition.y = ParkY();
}

void CoreTweenPosition::Show(std::function<void()> action) {
    parked_ = false;
    Slide(0.0f, 0.0f, kSlideDuration, action);
}

void CoreTweenPosition::Hide(std::function<void()> action) { Park(kSlideDuration, action); }

void CoreTweenPosition::Park(float duration, const std::function<void()>& action) {
    parked_ = true;
    parkedWidth_ = engine::Screen::width();
    parkedHeight_ = engine::Screen::height();
    Slide(ParkX(), ParkY(), duration, action);
}

void CoreTweenPosition::Slide(float x, float y, float duration, const std::function<void()>& action) {
    if (moveX) {
        slideX_ = engine::tween::LocalMoveX(transform(), x, duration);
        if (action) slideX_.OnComplete(action);
    }
    if (moveY) {
        slideY_ = engine::tween::LocalMoveY(transform(), y, duration);
        if (action) slideY_.OnComplete(action);
    }
}
