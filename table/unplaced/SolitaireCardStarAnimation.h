#pragma once
// A star that flies from a point to a target object in 1 s, growing or shrinking on the way, and
// goes when it lands. Its object comes from the resource "Star Animation".
// Nothing in the game uses it yet.

#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// What the resource "Star Animation" loads: a builder of the flying star's object under a parent,
// whose root carries the SolitaireCardStarAnimation.
struct StarAnimationPrefab {
    std::function<engine::GameObject*(engine::Transform* parent)> build;
};

class SolitaireCardStarAnimation : public engine::Cloneable<SolitaireCardStarAnimation> {
public:
    static constexpr const char* kResource = "Star Animation";
    static constexpr float kDuration = 1.0f;

    // Scene data.
    engine::AnimationCurve moveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float StartScale = 1.0f;
    float FinishScale = 1.0f;

    // The flying star, or null when the resource is missing or carries no star.
    static SolitaireCardStarAnimation* AnimateStar(engine::Vector3 from, engine::Transform* to,
                                                   engine::Transform* parent);

private:
    void Step(float v);

    engine::Vector3 from_;
    engine::Vector3 target_;  // last known position of the target, kept should it go
    engine::Ref<engine::Transform> to_;
};
