#include "table/effects/FxStar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "table/effects/EffectsRandom.h"
#include "table/effects/ParticleSystem.h"
#include "table/effects/SfxSolitaireManager.h"

namespace {

constexpr float kShowDelay = 0.875f;   // the sparkle plays alone this long before the star appears
constexpr float kLingerTime = 1.0f;    // a star not destroyed at once stays this long on its target
constexpr float kLandScale = 0.5f;

// `v` turned by the rotation that takes the up direction onto `dir`.
engine::Vector3 FromUpTo(engine::Vector3 dir, engine::Vector3 v) {
    const float len = dir.Magnitude();
    if (len < 1e-6f) return v;
    const engine::Vector3 d = dir / len;
    const float c = d.y;                      // cos of the turn: up . d
    const engine::Vector3 k{d.z, 0.0f, -d.x};  // up x d, its length the sine
    const float s2 = k.x * k.x + k.z * k.z;
    if (s2 < 1e-12f) return c > 0.0f ? v : engine::Vector3{-v.x, -v.y, v.z};  // straight down: a half turn in the plane
    // Rodrigues with an unnormalised axis: v c + k x v + k (k . v)(1 - c) / |k|^2.
    const engine::Vector3 kxv{k.y * v.z - k.z * v.y, k.z * v.x - k.x * v.z, k.x * v.y - k.y * v.x};
    const float kv = k.x * v.x + k.y * v.y + k.z * v.z;
    return v * c + kxv + k * (kv * (1.0f - c) / s2);
}

}  // namespace

void FxStar::Move(float scaleFactor, engine::Transform* from, engine::Transform* to, bool isDestroyImmediate,
                  std::function<void()> callbackDoneIn) {
    engine::Transform& tr = transform();
    tr.localScale = tr.localScale * scaleFactor;
    const engine::Vector3 start = from ? from->position() : tr.position();
    tr.SetPosition(start);
    callbackDone = std::move(callbackDoneIn);
    if (particle) {
        particle->gameObject().SetActive(true);
        for (ParticleSystem* ps : particle->gameObject().GetComponentsInChildren<ParticleSystem>()) ps->Play();
    }
    if (star) star->SetActive(false);
    StartCoroutine(Fly(start, to, isDestroyImmediate));
}

engine::Routine FxStar::Fly(engine::Vector3 start, engine::Ref<engine::Transform> to, bool isDestroyImmediate) {
    co_await engine::Seconds{kShowDelay};
    if (star) star->SetActive(true);
    start_ = start;
    to_ = to;
    target_ = to ? to->position() : start;
    radius_ = MaxRadius * transform().lossyScale().x;
    splash_ = effects_random::Uniform(SplashAngle.x, SplashAngle.y);
    value_ = 0.0f;
    namespace tw = engine::tween;
    tw::To(
        this, [this] { return value_; },
        [this](float v) {
            value_ = v;
            Step(v);
        },
        1.0f, MoveDuration)
        .SetEase(tw::Ease::Linear)
        .SetUpdate(true)
        .OnComplete([this, isDestroyImmediate] { Land(isDestroyImmediate); });
}

void FxStar::Step(float v) {
    if (to_) target_ = to_->position();
    const float a = MoveCurve.Evaluate(v);
    const float b = SplashCurve.Evaluate(v);
    const float rad = splash_ * engine::kDeg2Rad;
    // (b r, 0, 0) turned by the splash angle about y, then aligned with the flight.
    const engine::Vector3 swing{b * radius_ * std::cos(rad), 0.0f, -b * radius_ * std::sin(rad)};
    const engine::Vector3 offset = FromUpTo(target_ - start_, swing);
    transform().SetPosition(start_ + (target_ - start_) * a + offset);
    const float s = ScaleRange.x + (ScaleRange.y - ScaleRange.x) * std::clamp(ScaleCurve.Evaluate(v), 0.0f, 1.0f);
    if (star) star->transform().localScale = {s, s, s};
}

void FxStar::Land(bool isDestroyImmediate) {
    if (to_) target_ = to_->position();
    SfxSolitaireManager::ShowEffect(SfxSolitaireManager::SFX::Collide_Heart, target_, kLandScale);
    if (isDestroyImmediate)
        Finish();
    else
        StartCoroutine(FinishLater());
}

engine::Routine FxStar::FinishLater() {
    co_await engine::Seconds{kLingerTime};
    Finish();
}

void FxStar::Finish() {
    // Taken out first: the action may start another flight or destroy this one.
    std::function<void()> done = std::move(callbackDone);
    callbackDone = nullptr;
    engine::Destroy(&gameObject());
    if (done) done();
}
