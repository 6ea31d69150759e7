#pragma once
// A small particle emitter that draws each particle through a SpriteRenderer on a child object.
// The children are made once, on first need, and reused, so a pooled effect that plays again
// creates nothing. Simulation runs on the frame's scaled time.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
};

// One layer of an effect: what its particles look like and how they move. Sizes and speeds are in
// the effect's local units, so an effect shown at scale 0.5 is half as large and spreads half as far.
struct ParticleEmitter {
    std::shared_ptr<const engine::Sprite> sprite;
    std::vector<engine::Color> colors{engine::Color{}};  // each particle takes one at random
    int burst = 0;              // particles emitted at once on Play
    float rate = 0.0f;          // particles a second while emitting
    float emitDuration = 0.0f;  // seconds of rate emission; below 0 until Stop
    float ratePerDistance = 0.0f;  // extra particles per world unit the effect travels (trails)
    int maxParticles = 48;
    ParticleRange lifetime{0.5f, 0.8f};
    ParticleRange speed{100.0f, 200.0f};
    float direction = 90.0f;  // degrees, 0 is +x, 90 is up
    float spread = 360.0f;    // width of the emission cone in degrees
    ParticleRange spawnRadius{0.0f, 0.0f};
    ParticleRange size{16.0f, 24.0f};  // drawn width at birth
    float sizeEnd = 0.3f;              // width at death as a fraction of the birth width
    ParticleRange startAngle{0.0f, 0.0f};
    ParticleRange spin{0.0f, 0.0f};  // degrees a second (its sign is picked at random)
    float gravity = 0.0f;            // downward acceleration, units/s^2
    float drag = 0.0f;               // velocity lost per second, as a fraction
    float fadeIn = 0.08f;            // fraction of the life spent fading in
    float fadeOutStart = 0.5f;       // fraction of the life after which it fades out
    bool worldSpace = false;         // particles stay where they were born when the emitter moves
    std::string sortingLayerName = "Default";
    int sortingOrder = 200;
};

class ParticleSystem : public engine::Cloneable<ParticleSystem> {
public:
    enum class StopAction { None, Disable, Destroy };

    // The layers of the effect; each sorts by its own sortingOrder.
    std::vector<ParticleEmitter> emitters;
    bool playOnEnable = true;
    StopAction stopAction = StopAction::Disable;  // once the last particle dies (Disable despawns a pooled effect)

    ParticleSystem();
    ParticleSystem(const ParticleSystem& o);

    void OnEnable() override;
    void Update() override;

    // Starts every layer afresh: its burst at once, then its rate for its emitDuration.
    void Play();
    // Stops emitting; living particles play out.
    void Stop();
    // Removes every particle at once.
    void Clear();
    bool isEmitting() const;
    // Emitting or still showing particles.
    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Child objects made to draw particles (they are kept for reuse).
    int rendererCount() const { return static_cast<int>(renderers_.size()); }

    // Advances by dt seconds (Update calls it with the frame's scaled step).
    void Simulate(float dt);
    void Reseed(uint32_t seed) { rng_.seed(seed); }

private:
    struct Layer {
        float time = 0.0f;
        float carry = 0.0f;
        bool emitting = false;
        bool placed = false;  // lastPos holds where the effect was last frame
        engine::Vector2 lastPos;
    };
    struct Particle {
        engine::Vector2 pos;  // local, or world for a world-space layer
        engine::Vector2 vel;
        float age = 0.0f;
        float life = 1.0f;
        float size = 1.0f;
        float angle = 0.0f;
        float spin = 0.0f;
        engine::Color color;
        int layer = 0;
    };

    float Pick(ParticleRange r);
    void Emit(int layer, int count);
    void Draw();
    void Finish();

    std::vector<Particle> particles_;
    std::vector<Layer> layers_;
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers_;
    std::mt19937 rng_;
    int drawnLastFrame_ = 0;
    bool finished_ = true;
};
