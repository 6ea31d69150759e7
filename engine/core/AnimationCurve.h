#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// A keyframe of an editor-style curve; tangents are slopes (value per unit of time).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// Cubic Hermite curve through keyframes, as easing curves are authored in editors. Outside the
// first and last key it holds their values; an infinite tangent makes a step.
class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> k);

    float Evaluate(float time) const;
    void AddKey(Keyframe k);
    int length() const { return static_cast<int>(keys.size()); }

    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v);
};

}  // namespace engine
