/*
 * Runs tweens from a pool of reusable slots. A factory such as Move claims a slot with Create,
 * fills in target and duration, and returns a handle made of slot index and generation; the
 * setters look the slot up again by that pair, so a stale handle finds nothing. In the Update
 * phase Advance waits out the delay, reads the start value on the first step, applies the eased
 * value and finishes tweens that reach the end. An ended slot stays in the active list until
 * Compact, which makes its index free for reuse.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine::tween {

namespace {

enum class Kind : uint8_t { Move, LocalMove, LocalMoveX, LocalMoveY, LocalJump, Jump, LocalRotate, Scale, Float };

struct Data {
    Kind kind = Kind::Float;
    bool alive = false;
    bool started = false;
    bool relative = false;
    bool ignoreTimeScale = false;
    bool hasCurve = false;
    Ease ease = Ease::OutQuad;  // the library's default ease
    // Create raises this on each use of the slot. The first use gets 1, so a default handle, with
    // generation 0, does not match it.
    uint32_t generation = 0;
    detail::RefBase link;       // target transform or linked object
    // Tells a tween that never had a link from one whose linked object is gone; only the second
    // must stop.
    bool linked = false;
    // Float tweens use x alone. For a relative tween, to holds the offset until Begin turns it
    // into an end value.
    Vector3 from, to;
    float duration = 0, elapsed = 0, delay = 0, waited = 0;
    float height = 0;
    int jumps = 1;
    AnimationCurve curve;
    std::function<float()> getter;
    std::function<void(float)> setter;
    std::function<void()> onComplete;
};

class Manager {
public:
    Manager() {
        slots_.reserve(256);
        active_.reserve(256);
        hook_ = App::Current()->AddFrameHook(FramePhase::Update, [this] { Advance(); });
        // A running tween needs every frame.
        App::Current()->AddWakeSource([this] { return Count() > 0 ? 0.0 : App::kNoWake; });
    }
    ~Manager() = default;

    // May reallocate slots_, so a Data reference taken before this call must not be used after it.
    uint32_t Create(Kind kind, const Object* link) {
        uint32_t i;
        if (!free_.empty()) {
            i = free_.back();
            free_.pop_back();
        } else {
            i = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Data& d = slots_[i];
        const uint32_t gen = d.generation + 1;
        // Wipes the previous tween's settings and callbacks; only the generation carries over,
        // raised by one, so old handles stop matching.
        d = Data{};
        d.generation = gen;
        d.kind = kind;
        d.alive = true;
        d.link.Reset(link);
        d.linked = link != nullptr;
        active_.push_back(i);
        return i;
    }
    Data* Get(uint32_t i, uint32_t gen) {
        if (i >= slots_.size()) return nullptr;
        Data& d = slots_[i];
        return d.alive && d.generation == gen ? &d : nullptr;
    }
    void End(uint32_t i, bool complete) {
        Data& d = slots_[i];
        if (!d.alive) return;
        if (complete && (!d.linked || d.link.GetObject())) {
            // A tween killed during its delay has no start value yet, and a relative one no end
            // value. Begin supplies both before the jump to the end.
            if (!d.started) Begin(d);
            // The weight is 1 whatever the ease, so even a custom curve that ends elsewhere lands
            // on the target.
            Apply(d, 1.0f, 1.0f);
        }
        // Moved out before Release clears it and run last, so the tween already counts as ended
        // inside its own callback.
        std::function<void()> done = complete ? std::move(d.onComplete) : nullptr;
        Release(i);
        if (done) done();
    }
    int KillAll(bool complete) {
        int n = 0;
        // Callbacks may append to active_, so the loop walks a copy. Tweens they start are not
        // ended here, and the alive test skips those they have already killed.
        auto snapshot = active_;
        for (uint32_t i : snapshot)
            if (slots_[i].alive) {
                End(i, complete);
                ++n;
            }
        return n;
    }
    int Kill(const Object* target, bool complete) {
        int n = 0;
        auto snapshot = active_;
        for (uint32_t i : snapshot)
            if (slots_[i].alive && slots_[i].link.RawAddress() == target) {
                End(i, complete);
                ++n;
            }
        return n;
    }
    int Count() const {
        int n = 0;
        // Ended slots linger in active_ until Compact, so its size would count too many.
        for (uint32_t i : active_) n += slots_[i].alive ? 1 : 0;
        return n;
    }

private:
    // Leaves the index in active_ and off the free list, so a slot is not handed out again while a
    // loop may still be walking over it. Dropping the callbacks lets go of whatever they captured.
    void Release(uint32_t i) {
        Data& d = slots_[i];
        d.alive = false;
        d.onComplete = nullptr;
        d.getter = nullptr;
        d.setter = nullptr;
        d.link.Reset(nullptr);
        dirty_ = true;
    }

    Transform* Target(Data& d) { return static_cast<Transform*>(d.link.GetObject()); }

    // Runs at the first step rather than at creation, so a delayed tween starts from where the
    // value is by then. It must run once per tween: a relative move by 2 from 3 gets the end 5,
    // and a second run would add the offset again.
    void Begin(Data& d) {
        d.started = true;
        Vector3 cur;
        if (d.kind == Kind::Float) {
            cur.x = d.getter ? d.getter() : 0.0f;
        } else if (Transform* t = Target(d)) {
            switch (d.kind) {
                case Kind::Move:
                case Kind::Jump: cur = t->position(); break;
                case Kind::LocalRotate: cur = t->localEulerAngles; break;
                case Kind::Scale: cur = t->localScale; break;
                default: cur = t->localPosition; break;
            }
        }
        d.from = cur;
        if (d.relative) d.to = d.from + d.to;
    }

    // t is the raw progress and w the eased one, which may leave 0..1. Just the hops use t.
    void Apply(Data& d, float t, float w) {
        if (d.kind == Kind::Float) {
            if (d.setter) d.setter(Lerp(d.from.x, d.to.x, w));
            return;
        }
        Transform* tr = Target(d);
        if (!tr) return;
        switch (d.kind) {
            case Kind::Move: tr->SetPosition(Vector3::Lerp(d.from, d.to, w)); break;
            case Kind::LocalMove: tr->localPosition = Vector3::Lerp(d.from, d.to, w); break;
            // Writes one axis, so an X and a Y tween can run on the same transform together.
            case Kind::LocalMoveX: tr->localPosition.x = Lerp(d.from.x, d.to.x, w); break;
            case Kind::LocalMoveY: tr->localPosition.y = Lerp(d.from.y, d.to.y, w); break;
            case Kind::LocalJump:
            case Kind::Jump: {
                Vector3 p = Vector3::Lerp(d.from, d.to, w);
                // Each hop is the parabola 4f(1 - f), peaking at 1. With two jumps of height 3, t
                // = 0.25 gives f = 0.5 and adds the full 3; at t = 0.5 f is 0 again, between the
                // hops.
                const float phase = t * static_cast<float>(std::max(1, d.jumps));
                const float f = t >= 1.0f ? 0.0f : phase - std::floor(phase);
                p.y += d.height * 4.0f * f * (1.0f - f);
                if (d.kind == Kind::Jump) tr->SetPosition(p);
                else tr->localPosition = p;
                break;
            }
            case Kind::LocalRotate: tr->localEulerAngles = Vector3::Lerp(d.from, d.to, w); break;
            case Kind::Scale: tr->localScale = Vector3::Lerp(d.from, d.to, w); break;
            case Kind::Float: break;
        }
    }

    void Advance() {
        // The count is fixed up front, so tweens started by callbacks in this pass take their
        // first step in the next one.
        const size_t n = active_.size();
        for (size_t k = 0; k < n; ++k) {
            const uint32_t i = active_[k];
            Data* d = &slots_[i];
            if (!d->alive) continue;
            if (d->linked && !d->link.GetObject()) {
                Release(i);
                continue;
            }
            float dt = d->ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
            // With time stopped nothing moves, not even the delay, and a zero-length tween waits
            // too.
            if (dt <= 0.0f) continue;
            if (d->waited < d->delay) {
                d->waited += dt;
                if (d->waited < d->delay) continue;
                // The part of the frame past the delay counts as progress: with a delay of 0.5,
                // 0.48 waited and a frame of 0.05, 0.03 is left over.
                dt = d->waited - d->delay;
            }
            if (!d->started) Begin(*d);
            d->elapsed += dt;
            // A zero duration goes straight to the end instead of dividing by zero.
            const float t = d->duration > 0.0f ? std::min(1.0f, d->elapsed / d->duration) : 1.0f;
            const float w = d->hasCurve ? d->curve.Evaluate(t) : Evaluate(d->ease, t);
            Apply(*d, t, w);  // may start or kill tweens: re-read the slot after
            d = &slots_[i];
            if (d->alive && t >= 1.0f) {
                // The slot is freed first, so the callback may start new tweens.
                std::function<void()> done = std::move(d->onComplete);
                Release(i);
                if (done) done();
            }
        }
        if (dirty_) Compact();
    }

    // Keeps the order of the live tweens: [4, 7, 9] with 7 ended becomes [4, 9]. When two tweens
    // drive the same value, the one created later is applied last and wins.
    void Compact() {
        size_t w = 0;
        for (size_t k = 0; k < active_.size(); ++k) {
            const uint32_t i = active_[k];
            if (slots_[i].alive) active_[w++] = i;
            else free_.push_back(i);
        }
        active_.resize(w);
        dirty_ = false;
    }

public:
    std::vector<Data> slots_;
    std::vector<uint32_t> active_;
    std::vector<uint32_t> free_;
    bool dirty_ = false;
    int hook_ = 0;
};

// Needs a current App. Access::Get and the free kill and count functions test for one first; the
// factories rely on the caller.
Manager& M() { return App::Current()->Service<Manager>(); }

}  // namespace

struct Access {
    static Tween Make(uint32_t i) { return Tween(i, M().slots_[i].generation); }
    static Data* Get(const Tween& t) { return App::Current() ? M().Get(t.index_, t.generation_) : nullptr; }
};

Tween& Tween::SetEase(Ease ease) {
    if (Data* d = Access::Get(*this)) {
        d->ease = ease;
        // The latest SetEase call wins, whether it gave a curve or an ease.
        d->hasCurve = false;
    }
    return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (Data* d = Access::Get(*this)) {
        d->curve = curve;
        d->hasCurve = true;
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (Data* d = Access::Get(*this)) d->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    // Ignored once started, since Begin has already settled the end value.
    if (Data* d = Access::Get(*this); d && !d->started) d->relative = relative;
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (Data* d = Access::Get(*this)) d->ignoreTimeScale = ignoreTimeScale;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (Data* d = Access::Get(*this)) d->onComplete = std::move(fn);
    return *this;
}
void Tween::Kill(bool complete) {
    if (Access::Get(*this)) M().End(index_, complete);
}
bool Tween::IsActive() const { return Access::Get(*this) != nullptr; }

static Tween MakeTransformTween(Kind kind, Transform& t, Vector3 to, float duration) {
    uint32_t i = M().Create(kind, &t);
    // Fetched after Create, which may have moved the slots.
    Data& d = M().slots_[i];
    d.to = to;
    d.duration = std::max(0.0f, duration);
    return Access::Make(i);
}

Tween Move(Transform& t, Vector3 to, float duration) { return MakeTransformTween(Kind::Move, t, to, duration); }
Tween LocalMove(Transform& t, Vector3 to, float duration) {
    return MakeTransformTween(Kind::LocalMove, t, to, duration);
}
Tween LocalMoveX(Transform& t, float to, float duration) {
    return MakeTransformTween(Kind::LocalMoveX, t, {to, 0, 0}, duration);
}
Tween LocalMoveY(Transform& t, float to, float duration) {
    return MakeTransformTween(Kind::LocalMoveY, t, {0, to, 0}, duration);
}
static Tween MakeJump(Kind kind, Transform& t, Vector3 to, float height, int jumps, float duration) {
    Tween tw = MakeTransformTween(kind, t, to, duration);
    Data& d = M().slots_[tw.index()];
    d.height = height;
    d.jumps = std::max(1, jumps);
    // Linear keeps the travel in step with the hops. A later SetEase changes the travel alone, as
    // the hops follow raw time.
    d.ease = Ease::Linear;
    return tw;
}
Tween LocalJump(Transform& t, Vector3 to, float height, int jumps, float duration) {
    return MakeJump(Kind::LocalJump, t, to, height, jumps, duration);
}
Tween Jump(Transform& t, Vector3 to, float height, int jumps, float duration) {
    return MakeJump(Kind::Jump, t, to, height, jumps, duration);
}
Tween LocalRotate(Transform& t, Vector3 to, float duration) {
    return MakeTransformTween(Kind::LocalRotate, t, to, duration);
}
Tween Scale(Transform& t, Vector3 to, float duration) { return MakeTransformTween(Kind::Scale, t, to, duration); }
Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

// The getter is not called here but when the tween starts, after any delay.
Tween To(const Object* link, std::function<float()> getter, std::function<void(float)> setter, float to,
         float duration) {
    uint32_t i = M().Create(Kind::Float, link);
    Data& d = M().slots_[i];
    d.getter = std::move(getter);
    d.setter = std::move(setter);
    d.to = {to, 0, 0};
    d.duration = std::max(0.0f, duration);
    return Access::Make(i);
}

Tween Fade(const Object* link, std::function<float()> getter, std::function<void(float)> setter, float to,
           float duration) {
    return To(link, std::move(getter), std::move(setter), to, duration);
}

int KillAll(bool complete) { return App::Current() ? M().KillAll(complete) : 0; }
int Kill(const Object* target, bool complete) { return App::Current() && target ? M().Kill(target, complete) : 0; }
int ActiveCount() { return App::Current() ? M().Count() : 0; }

}  // namespace engine::tween
