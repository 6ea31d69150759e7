#pragma once
// A star that sparkles into being at one spot, then flies in a sideways arc to a target object and
// bursts there. The flight runs on real time, so a paused or slowed game still sees it land.

#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class ParticleSystem;

enum class FxStarType { STAR = 0, SPADE = 1, CLUB = 2, DIAMOND = 3, HEART = 4 };

class FxStar : public engine::Cloneable<FxStar> {
public:
    // Scene data.
    engine::Ref<ParticleSystem> particle;
    engine::Ref<engine::GameObject> star;  // the star's picture
    float MaxRadius = 0.0f;                // widest sideways swing, in the star's own units
    float MoveDuration = 0.5f;             // real seconds
    engine::AnimationCurve MoveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::Vector2 SplashAngle{0.0f, 360.0f};  // degrees about the flight's own y axis
    engine::AnimationCurve SplashCurve = engine::AnimationCurve::Constant(0, 1, 0);
    engine::Vector2 ScaleRange{1.0f, 1.0f};
    engine::AnimationCurve ScaleCurve = engine::AnimationCurve::Constant(0, 1, 1);
    std::function<void()> callbackDone;

    // Starts the whole show at `from`; when it lands on `to` (wherever `to` has moved meanwhile),
    // runs callbackDone once and goes, at once or a second later.
    void Move(float scaleFactor, engine::Transform* from, engine::Transform* to, bool isDestroyImmediate,
              std::function<void()> callbackDone);

private:
    engine::Routine Fly(engine::Vector3 start, engine::Ref<engine::Transform> to, bool isDestroyImmediate);
    engine::Routine FinishLater();
    void Step(float v);
    void Land(bool isDestroyImmediate);
    void Finish();

    engine::Vector3 start_;
    engine::Vector3 target_;  // last known position of the target, kept should it go
    engine::Ref<engine::Transform> to_;
    float radius_ = 0.0f;
    float splash_ = 0.0f;
    float value_ = 0.0f;
};
