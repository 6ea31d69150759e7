/*
 * Runs one effect from its emitter descriptions. Play resets the layers and sends out the bursts;
 * each Update then streams new particles, moves and ages them, drops the expired ones and draws
 * the rest, particle i through child renderer i. A particle refers to its emitter by index, so the
 * emitter list must not shrink while particles live. Once nothing is left, Finish applies the stop
 * action and simulation rests until the next Play.
 */
#include "table/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Pool.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Every emitter gets its own stream; a fixed start keeps headless runs repeatable.
uint32_t NextSeed() {
    static uint32_t seed = 0x9E3779B9u;
    // Unsigned arithmetic wraps, which this generator relies on. Seeds follow the order in which
    // systems are created or copied, so a changed order changes the look of a run.
    seed = seed * 1664525u + 1013904223u;
    return seed;
}

// Eases from 0 to 1 with flat ends: 0.25 gives about 0.16, 0.5 gives 0.5.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

ParticleSystem::ParticleSystem() : rng_(NextSeed()) {}

// A copy keeps the look and the drawing children (the clone remaps them to its own), not the
// particles: those children are hidden on the copy's first draw.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : engine::Cloneable<ParticleSystem>(o),
      emitters(o.emitters),
      playOnEnable(o.playOnEnable),
      stopAction(o.stopAction),
      renderers_(o.renderers_),
      rng_(NextSeed()),
      drawnLastFrame_(static_cast<int>(o.renderers_.size())) {}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::Update() { Simulate(engine::Time::deltaTime()); }

bool ParticleSystem::isEmitting() const {
    return std::any_of(layers_.begin(), layers_.end(), [](const Layer& l) { return l.emitting; });
}

void ParticleSystem::Play() {
    particles_.clear();
    // Fresh layers also forget the last position, so a reused effect does not count the jump from
    // its previous spot as distance travelled.
    layers_.assign(emitters.size(), Layer{});
    finished_ = false;
    for (size_t i = 0; i < emitters.size(); ++i) {
        Emit(static_cast<int>(i), emitters[i].burst);
        // A duration of 0 means burst only, whatever the rates say.
        layers_[i].emitting = (emitters[i].rate > 0.0f || emitters[i].ratePerDistance > 0.0f) && emitters[i].emitDuration != 0.0f;
    }
    // Shows the burst without waiting for an Update and hides sprites left from the previous play.
    Draw();
}

void ParticleSystem::Stop() {
    // Particles already out live on to their normal end.
    for (Layer& l : layers_) l.emitting = false;
}

void ParticleSystem::Clear() {
    // Emission is left as it was, so a streaming layer goes on adding particles.
    particles_.clear();
    Draw();
}

float ParticleSystem::Pick(ParticleRange r) {
    // An empty or reversed range gives its minimum and uses up no random number; the distribution
    // itself requires min not to exceed max.
    if (r.max <= r.min) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(rng_);
}

void ParticleSystem::Emit(int layer, int count) {
    const ParticleEmitter& e = emitters[static_cast<size_t>(layer)];
    const int inLayer = static_cast<int>(
        std::count_if(particles_.begin(), particles_.end(), [layer](const Particle& p) { return p.layer == layer; }));
    // The cap counts live particles of this layer only: with 14 out of 16 alive, a request for 5
    // adds 2. The other 3 are lost, as the caller has already taken them off its carry.
    count = std::min(count, e.maxParticles - inLayer);
    if (count <= 0) return;

    engine::Vector2 origin;
    float scale = 1.0f;
    float turn = 0.0f;
    // World-space particles take the object's place, scale and turn once, at birth. Local ones
    // start from zero because their renderers are children and inherit all three.
    if (e.worldSpace) {
        const engine::Transform& t = transform();
        origin = t.position().xy();
        scale = std::fabs(t.lossyScale().x);
        turn = t.eulerAngles().z;
    }
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.layer = layer;
        const float dir = (e.direction + turn + (Pick({0.0f, 1.0f}) - 0.5f) * e.spread) * engine::kDeg2Rad;
        const engine::Vector2 unit{std::cos(dir), std::sin(dir)};
        p.pos = origin + unit * (Pick(e.spawnRadius) * scale);
        p.vel = unit * (Pick(e.speed) * scale);
        // The floor keeps the division by life in Draw valid.
        p.life = std::max(0.01f, Pick(e.lifetime));
        p.size = Pick(e.size) * scale;
        p.angle = Pick(e.startAngle) + turn;
        p.spin = Pick(e.spin) * (Pick({0.0f, 1.0f}) < 0.5f ? -1.0f : 1.0f);
        if (!e.colors.empty()) {
            const auto k = std::uniform_int_distribution<size_t>(0, e.colors.size() - 1)(rng_);
            p.color = e.colors[k];
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (finished_ || dt < 0.0f) return;
    if (layers_.size() != emitters.size()) layers_.resize(emitters.size());

    for (size_t i = 0; i < emitters.size(); ++i) {
        Layer& l = layers_[i];
        if (!l.emitting) continue;
        const ParticleEmitter& e = emitters[i];
        float span = dt;
        // Counts only the part of the frame inside the duration: with 0.8 seconds set and 0.75
        // gone, a 0.1 second frame emits for 0.05.
        if (e.emitDuration >= 0.0f) span = std::clamp(e.emitDuration - l.time, 0.0f, dt);
        l.time += dt;
        l.carry += span * e.rate;
        if (e.ratePerDistance > 0.0f) {
            const engine::Vector2 at = transform().position().xy();
            // The first step only records the position, since there is no earlier one to measure
            // from.
            if (l.placed && span > 0.0f) l.carry += engine::Vector2::Distance(at, l.lastPos) * e.ratePerDistance;
            l.lastPos = at;
            l.placed = true;
        }
        // Whole particles go out and the fraction waits: 16 a second at 60 frames adds about 0.27
        // a frame, so one appears roughly every fourth frame.
        const int n = static_cast<int>(l.carry);
        l.carry -= static_cast<float>(n);
        Emit(static_cast<int>(i), n);
        if (e.emitDuration >= 0.0f && l.time >= e.emitDuration) l.emitting = false;
    }

    for (Particle& p : particles_) {
        const ParticleEmitter& e = emitters[static_cast<size_t>(p.layer)];
        p.age += dt;
        p.vel.y -= e.gravity * dt;
        // The clamp makes a long frame stop a particle instead of reversing it: drag 6 over 0.2
        // seconds would give a factor of -0.2.
        p.vel = p.vel * std::max(0.0f, 1.0f - e.drag * dt);
        p.pos += p.vel * dt;
        p.angle += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    Draw();
    // Must stay last, after the final sprites are hidden: Finish may return the object to its pool
    // or destroy it.
    if (!IsAlive()) Finish();
}

void ParticleSystem::Draw() {
    const int n = static_cast<int>(particles_.size());

    // One world-to-local matrix for the frame serves every world-space particle.
    engine::Matrix toLocal;
    float worldScale = 1.0f;
    float worldTurn = 0.0f;
    const bool anyWorld = std::any_of(emitters.begin(), emitters.end(), [](const ParticleEmitter& e) { return e.worldSpace; });
    if (anyWorld && n > 0) {
        const engine::Transform& t = transform();
        toLocal = t.WorldToLocalMatrix();
        // The floor avoids dividing by zero when the object is scaled to nothing.
        worldScale = std::max(1e-6f, std::fabs(t.lossyScale().x));
        worldTurn = t.eulerAngles().z;
    }

    for (int i = 0; i < n; ++i) {
        if (i >= static_cast<int>(renderers_.size())) renderers_.emplace_back();
        // Slots are matched by index, so a renderer passes to another particle when an earlier one
        // dies; everything it shows is therefore set again each frame.
        engine::Ref<engine::SpriteRenderer>& slot = renderers_[static_cast<size_t>(i)];
        if (!slot) {
            engine::GameObject* go = engine::GameObject::Create("particle", &transform());
            slot = go->AddComponent<engine::SpriteRenderer>();
        }
        engine::SpriteRenderer& sr = *slot;
        const Particle& p = particles_[static_cast<size_t>(i)];
        const ParticleEmitter& e = emitters[static_cast<size_t>(p.layer)];
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        float alpha = 1.0f;
        if (e.fadeIn > 0.0f && t < e.fadeIn) alpha = t / e.fadeIn;
        // With a fade starting at 0.45, alpha is half at t = 0.725. Multiplying lets it overlap
        // the fade-in, and the small floor covers a start of 1.
        if (t > e.fadeOutStart) alpha *= 1.0f - Smooth((t - e.fadeOutStart) / std::max(1e-4f, 1.0f - e.fadeOutStart));
        const float width = p.size * engine::Lerp(1.0f, e.sizeEnd, t);
        // A missing or zero-width sprite counts as one unit wide, keeping the divisions below
        // valid.
        const float spriteWidth = e.sprite && e.sprite->WorldWidth() > 0 ? e.sprite->WorldWidth() : 1.0f;

        if (sr.sprite != e.sprite) sr.sprite = e.sprite;
        if (sr.sortingLayerName != e.sortingLayerName) sr.sortingLayerName = e.sortingLayerName;
        sr.sortingOrder = e.sortingOrder;
        sr.color = p.color.WithAlpha(p.color.a * alpha);
        engine::Transform& tr = sr.transform();
        if (e.worldSpace) {
            tr.localPosition = engine::Vector3(toLocal.MultiplyPoint(p.pos));
            // Cancels the parent's scale, which the size took in at birth: under scale 2, a size
            // of 30 is stored as 60, set as 30 locally and seen as 60.
            const float s = width / spriteWidth / worldScale;
            tr.localScale = {s, s, 1.0f};
            tr.localEulerAngles = {0.0f, 0.0f, p.angle - worldTurn};
        } else {
            tr.localPosition = engine::Vector3(p.pos);
            const float s = width / spriteWidth;
            tr.localScale = {s, s, 1.0f};
            tr.localEulerAngles = {0.0f, 0.0f, p.angle};
        }
    }
    // Slots that drew last frame and have no particle now are hidden, not removed.
    for (int i = n; i < drawnLastFrame_ && i < static_cast<int>(renderers_.size()); ++i)
        if (auto& slot = renderers_[static_cast<size_t>(i)]) slot->color.a = 0.0f;
    drawnLastFrame_ = n;
}

void ParticleSystem::Finish() {
    // Set before the stop action, so a system that stays alive does not finish again on the next
    // Update.
    finished_ = true;
    switch (stopAction) {
        case StopAction::None: break;
        case StopAction::Disable:
            // A pooled effect goes back to its pool for the next landing.
            if (!engine::Pools::Despawn(&gameObject())) gameObject().SetActive(false);
            break;
        case StopAction::Destroy: engine::Destroy(&gameObject()); break;
    }
}
