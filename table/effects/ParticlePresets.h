#pragma once
// The look of our effects: the emitter layers of each landing, burst and sparkle effect.

#include <string>
#include <vector>

#include "table/effects/ParticleSystem.h"

class ParticlePresets {
public:
    static inline const std::string kLayer = "Effects";  // sorting layer of every effect

    // Pale dust puffing out from under a card set down on a tableau pile.
    static std::vector<ParticleEmitter> CardLanding();
    // A card reaching its foundation: a ring of the suit's pips, gold sparkles and a soft flash.
    static std::vector<ParticleEmitter> FoundationBurst(int suit);
    // A short gold twinkle.
    static std::vector<ParticleEmitter> CollideStar();
    // A small ring of the suit's pips with a few sparkles.
    static std::vector<ParticleEmitter> CollideSuit(int suit);
    // Sparkles trailing behind a flying cascade card; emits until stopped.
    static std::vector<ParticleEmitter> CascadeTrail();
    // A star flight: a glow with gathering gold twinkles where the star appears, then a finer
    // sparkle trail behind it.
    static std::vector<ParticleEmitter> StarFlight();
};
