/*
 * Builds a star from a loaded prefab and hands its motion to a tween, whose curve value drives
 * Step for both position and scale. When the tween finishes, it destroys the star's object.
 */
#include "table/unplaced/SolitaireCardStarAnimation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "toolkit/base/TweenActionS.h"

SolitaireCardStarAnimation* SolitaireCardStarAnimation::AnimateStar(engine::Vector3 from, engine::Transform* to,
                                                                    engine::Transform* parent) {
    auto prefab = engine::Resources<StarAnimationPrefab>::Load(kResource);
    if (!prefab || !prefab->build) {
        engine::Log::Warning("no \"Star Animation\" resource: the star does not fly");
        return nullptr;
    }
    engine::GameObject* clone = engine::Instantiate([&] { return prefab->build(parent); });
    auto* star = clone ? clone->GetComponent<SolitaireCardStarAnimation>() : nullptr;
    if (!star) {
        engine::Log::Warning("\"Star Animation\" has no SolitaireCardStarAnimation");
        if (clone) engine::Destroy(clone);
        return nullptr;
    }
    clone->transform().localScale = {star->StartScale, star->StartScale, 1.0f};
    // The end points are stored before the tween is created, so Step has them from its first call.
    star->from_ = from;
    star->to_ = to;
    // Without a target object the star ends where it began, and only its scale changes.
    star->target_ = to ? to->position() : from;
    // The callbacks hold a Ref and test it, so a tween that outlives its star does nothing.
    engine::Ref<SolitaireCardStarAnimation> self(star);
    TweenActionS* tween = TweenActionS::addTweenAction(
        clone,
        [self](float v) {
            if (self) self.Get()->Step(v);
        },
        {0.0f, 1.0f}, kDuration, &star->moveCurve);
    tween->onFinish += [self] {
        if (self) engine::Destroy(&self.Get()->gameObject());
    };
    return star;
}

void SolitaireCardStarAnimation::Step(float v) {
    // Cuts off any overshoot of moveCurve: 1.2 counts as 1, so the star does not pass its target.
    v = std::clamp(v, 0.0f, 1.0f);
    if (to_) target_ = to_->position();
    transform().SetPosition(from_ + (target_ - from_) * v);
    const float s = StartScale + (FinishScale - StartScale) * v;
    transform().localScale = {s, s, 1.0f};
}
