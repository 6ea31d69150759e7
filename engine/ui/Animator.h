#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// What a track animates on its target object.
enum class AnimProperty {
    PositionX,
    PositionY,
    ScaleX,
    ScaleY,
    Scale,      // x and y together
    RotationZ,  // degrees
    Alpha,      // the canvas group's alpha, else the graphic's, else the sprite renderer's
    Active,     // >= 0.5 active
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

// Keyframes of one property of the object at `path` below the animator ("" is the animator's own).
struct AnimTrack {
    std::string path;
    AnimProperty property = AnimProperty::Scale;
    std::vector<Keyframe> keys;  // by time; values between keys are interpolated
    bool smooth = false;         // ease in and out between keys rather than linearly
    float Evaluate(float t) const;
};

// A call made when the clip passes `time`; it gets the animator's object.
struct AnimEvent {
    float time = 0;
    std::function<void(GameObject&)> fn;
};

struct AnimClip {
    std::string name;
    float length = 0;  // 0: the last key's time
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;
    float Length() const;
};

struct AnimCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

// From `from` ("" = any state) to `to` when every condition holds (and, with an exit time, once the
// clip has played that fraction). Triggers a transition uses are consumed by it.
struct AnimTransition {
    std::string from;
    std::string to;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
};

struct AnimState {
    std::string name;
    std::shared_ptr<const AnimClip> clip;  // none: the state holds still
    float speed = 1.0f;
};

// States, transitions and the default state; shared by every animator that plays it.
struct AnimatorController {
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::string defaultState;  // empty: the first state
    const AnimState* Find(const std::string& name) const;
};

// Plays simple state clips of property keyframes, steered by named bool, trigger, int and float
// parameters. It steps after the frame's updates (so a change made by a click shows in the same
// frame) and starts again from the default state whenever its object is enabled.
class Animator : public Cloneable<Animator> {
public:
    std::shared_ptr<const AnimatorController> controller;
    bool useUnscaledTime = false;
    // Raised with the clip's name when a clip reaches its end (each turn for a looping clip).
    UIEvent<const std::string&> onClipEnd;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    // Jumps to a state at a fraction of its clip.
    void Play(const std::string& state, float normalizedTime = 0.0f);
    const std::string& currentState() const { return state_; }
    float normalizedTime() const;

    void OnEnable() override;
    void LateUpdate() override;
    // Advances by `dt` seconds (LateUpdate does this with the frame's time).
    void Step(float dt);

private:
    struct Param {
        float value = 0;
        bool trigger = false;
    };
    bool Holds(const AnimCondition& c) const;
    void TryTransitions();
    void Enter(const std::string& state, float normalizedTime);
    void Apply();
    std::unordered_map<std::string, Param> params_;
    std::string state_;
    float time_ = 0;
    bool entered_ = false;
};

}  // namespace engine::ui
