#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

// The tweening library: values driven from where they stand to a target over a duration, advanced
// in the frame's Update phase. A tween whose target (or linked object) is destroyed ends silently.
namespace engine::tween {

// Handle to a running tween; every call on a finished or killed tween does nothing.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // The target is taken relative to the value when the tween starts (a move "by").
    Tween& SetRelative(bool relative = true);
    // Real time instead of scaled time.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& OnComplete(std::function<void()> fn);
    // Ends the tween; with complete it jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    bool IsActive() const;

    uint32_t index() const { return index_; }

private:
    friend struct Access;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// World position.
Tween Move(Transform& t, Vector3 to, float duration);
Tween LocalMove(Transform& t, Vector3 to, float duration);
Tween LocalMoveX(Transform& t, float to, float duration);
Tween LocalMoveY(Transform& t, float to, float duration);
// Moves to `to` while hopping `jumps` times `height` high.
Tween LocalJump(Transform& t, Vector3 to, float height, int jumps, float duration);
Tween Jump(Transform& t, Vector3 to, float height, int jumps, float duration);
// Euler angles interpolated by the full difference (a turn to -680 degrees spins almost twice).
Tween LocalRotate(Transform& t, Vector3 to, float duration);
Tween Scale(Transform& t, Vector3 to, float duration);
Tween Scale(Transform& t, float to, float duration);
// A float from getter() to `to` through setter. `link` (may be null) ends it when destroyed.
Tween To(const Object* link, std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration);
// An alpha fade: the same as To.
Tween Fade(const Object* link, std::function<float()> getter, std::function<void(float)> setter, float to,
           float duration);

// Ends every running tween; returns how many.
int KillAll(bool complete = false);
// Ends the tweens of a transform (or of a linked object).
int Kill(const Object* target, bool complete = false);
int ActiveCount();

}  // namespace engine::tween
