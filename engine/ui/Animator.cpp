/*
 * Samples keyframe clips onto an object and its children, and moves between named states as
 * parameters change. In a frame, Step enters the default state if none was entered yet, takes at
 * most one transition, advances time_, writes the sampled values through Apply and then raises
 * clip events and onClipEnd. The controller is read and not changed here; what an animator changes
 * of its own is params_, state_, time_ and entered_. All parameter kinds share one map of floats,
 * so conditions compare floats.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Needs keys sorted by time. Outside the keys the nearest end value holds. With keys (0 s, 0) and
// (2 s, 10), t = 0.5 gives u = 0.25 and so 2.5; smooth turns u into 0.15625 and the result into
// about 1.56.
float AnimTrack::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const Keyframe& a = keys[i];
        const Keyframe& b = keys[i + 1];
        if (t > b.time) continue;
        const float span = b.time - a.time;
        float u = span > 0 ? (t - a.time) / span : 1.0f;
        if (smooth) u = u * u * (3 - 2 * u);
        return a.value + (b.value - a.value) * u;
    }
    return keys.back().value;
}

// A set length wins, even over later keys or events. Otherwise the latest last key or event
// decides, and a clip with neither has length 0.
float AnimClip::Length() const {
    if (length > 0) return length;
    float end = 0;
    for (auto& t : tracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    for (auto& e : events) end = std::max(end, e.time);
    return end;
}

const AnimState* AnimatorController::Find(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// Replaces the whole entry, trigger mark included: a name last set here is not reset by a
// transition, while one last set by SetTrigger is.
void Animator::SetBool(const std::string& n, bool v) { params_[n] = {v ? 1.0f : 0.0f, false}; }
bool Animator::GetBool(const std::string& n) const {
    auto it = params_.find(n);
    return it != params_.end() && it->second.value != 0;
}
void Animator::SetTrigger(const std::string& n) { params_[n] = {1.0f, true}; }
void Animator::ResetTrigger(const std::string& n) { params_[n] = {0.0f, true}; }
void Animator::SetInteger(const std::string& n, int v) { params_[n] = {static_cast<float>(v), false}; }
int Animator::GetInteger(const std::string& n) const {
    auto it = params_.find(n);
    return it == params_.end() ? 0 : static_cast<int>(it->second.value);
}
void Animator::SetFloat(const std::string& n, float v) { params_[n] = {v, false}; }
float Animator::GetFloat(const std::string& n) const {
    auto it = params_.find(n);
    return it == params_.end() ? 0.0f : it->second.value;
}

// A state without a clip, or with one of zero length, counts as fully played, so exit times up to
// 1 pass at once. Step wraps the time of a looping clip, which keeps this below 1 there.
float Animator::normalizedTime() const {
    const AnimState* s = controller ? controller->Find(state_) : nullptr;
    const float len = s && s->clip ? s->clip->Length() : 0.0f;
    return len > 0 ? time_ / len : 1.0f;
}

// Parameters survive. The default state is entered by the next Step, unless Play picks a state
// before that.
void Animator::OnEnable() {
    entered_ = false;
    state_.clear();
    time_ = 0;
}

// Moves the clock without writing a pose. A fraction of 0.25 in a 2 s clip sets time_ to 0.5; an
// unknown state gives 0.
void Animator::Enter(const std::string& state, float normalizedTime) {
    state_ = state;
    const AnimState* s = controller ? controller->Find(state) : nullptr;
    const float len = s && s->clip ? s->clip->Length() : 0.0f;
    time_ = std::clamp(normalizedTime, 0.0f, 1.0f) * len;
    entered_ = true;
}

// Applies at once, so the pose is in place before the next Step. Events before the start point are
// not raised.
void Animator::Play(const std::string& state, float normalizedTime) {
    Enter(state, normalizedTime);
    Apply();
}

// A parameter that was never set reads as 0, so IfNot holds for it.
bool Animator::Holds(const AnimCondition& c) const {
    auto it = params_.find(c.parameter);
    const float v = it == params_.end() ? 0.0f : it->second.value;
    switch (c.mode) {
        case AnimCondition::Mode::If: return v != 0;
        case AnimCondition::Mode::IfNot: return v == 0;
        case AnimCondition::Mode::Greater: return v > c.threshold;
        case AnimCondition::Mode::Less: return v < c.threshold;
        case AnimCondition::Mode::Equals: return v == c.threshold;
        case AnimCondition::Mode::NotEqual: return v != c.threshold;
    }
    return false;
}

// List order is priority: the first transition that passes is taken and the rest wait for the next
// Step.
void Animator::TryTransitions() {
    if (!controller) return;
    for (const AnimTransition& t : controller->transitions) {
        if (!t.from.empty() && t.from != state_) continue;
        if (t.from.empty() && t.to == state_) continue;  // any-state transitions do not restart the state
        if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
        // An empty condition list passes, which leaves the exit time, if there is one, as the sole
        // gate.
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimCondition& c) { return Holds(c); }))
            continue;
        // Triggers are reset just for the transition taken, so one that failed another test leaves
        // them set for later.
        for (const AnimCondition& c : t.conditions)
            if (auto it = params_.find(c.parameter); it != params_.end() && it->second.trigger) it->second.value = 0;
        Enter(t.to, 0.0f);
        return;
    }
}

void Animator::LateUpdate() { Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::Step(float dt) {
    if (!controller) return;
    if (!entered_) {
        std::string first = controller->defaultState;
        if (first.empty() && !controller->states.empty()) first = controller->states.front().name;
        Enter(first, 0.0f);
    }
    TryTransitions();
    const AnimState* s = controller->Find(state_);
    if (!s || !s->clip) {
        Apply();
        return;
    }
    // A copy, because callbacks below may change state_ through Play.
    const std::string stateAtStart = state_;
    const AnimClip& clip = *s->clip;
    const float len = clip.Length();
    const float before = time_;
    // A clip that stopped at its end in an earlier step must not raise its events and end again.
    const bool wasEnded = !clip.loop && before >= len;
    float after = before + std::max(0.0f, dt) * s->speed;
    if (!clip.loop) after = std::min(after, len);
    // With a 2 s loop at 1.9 and a step of 0.3, after is 2.2 and time_ becomes 0.2.
    time_ = clip.loop && len > 0 ? std::fmod(after, len) : after;
    Apply();
    // Keep this object alive across the callbacks, which may deactivate or destroy it.
    Ref<Animator> self(this);
    Ref<GameObject> owner(&gameObject());
    // The range excludes from and includes to, so an event on the border of two steps is raised
    // once. An event at time 0 would fall outside it and has its own case. Each turn checks again,
    // since the previous event may have destroyed the object or switched state.
    auto fire = [&](float from, float to) {
        for (const AnimEvent& e : clip.events) {
            if (!self || !owner || state_ != stateAtStart) return;
            if (e.fn && e.time > from && e.time <= to) e.fn(*owner);
            else if (e.fn && from == 0 && e.time == 0 && to > 0) e.fn(*owner);
        }
    };
    if (wasEnded) return;
    // On a wrap the tail comes first, then the end, then the start of the new turn: in the example
    // above (1.9, 2], onClipEnd, (0, 0.2].
    if (clip.loop && len > 0 && after >= len) {
        fire(before, len);
        if (self && state_ == stateAtStart) onClipEnd.Invoke(clip.name);
        if (self && state_ == stateAtStart) fire(0, time_);
    } else {
        fire(before, after);
        if (self && state_ == stateAtStart && after >= len && before < len) onClipEnd.Invoke(clip.name);
        else if (self && state_ == stateAtStart && len == 0 && before == 0) onClipEnd.Invoke(clip.name);
    }
}

void Animator::Apply() {
    const AnimState* s = controller ? controller->Find(state_) : nullptr;
    if (!s || !s->clip) return;
    for (const AnimTrack& track : s->clip->tracks) {
        // Looked up by path on each call; a track whose target does not exist is skipped.
        Transform* t = track.path.empty() ? &transform() : transform().Find(track.path);
        if (!t) continue;
        const float v = track.Evaluate(time_);
        switch (track.property) {
            case AnimProperty::PositionX: t->localPosition.x = v; break;
            case AnimProperty::PositionY: t->localPosition.y = v; break;
            case AnimProperty::ScaleX: t->localScale.x = v; break;
            case AnimProperty::ScaleY: t->localScale.y = v; break;
            case AnimProperty::Scale: t->localScale.x = t->localScale.y = v; break;
            case AnimProperty::RotationZ: t->localEulerAngles.z = v; break;
            case AnimProperty::Alpha: {
                GameObject& go = t->gameObject();
                if (auto* g = go.GetComponent<CanvasGroup>()) g->alpha = v;
                else if (auto* gr = go.GetComponent<Graphic>()) gr->color.a = v;
                else if (auto* sr = go.GetComponent<SpriteRenderer>()) sr->color.a = v;
                break;
            }
            case AnimProperty::Active:
                // A track cannot switch off the animator's own object, whose next enabling would
                // restart it from the default state.
                if (&t->gameObject() != &gameObject()) t->gameObject().SetActive(v >= 0.5f);
                break;
        }
    }
}

}  // namespace engine::ui
