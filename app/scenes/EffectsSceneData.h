#pragma once
// The scene data of the effect manager: its object with our particle templates, the cascade card
// and the star flight.

#include "engine/core/GameObject.h"

class SfxSolitaireManager;

class EffectsSceneData {
public:
    // The manager object "SfxSolitaireManager" with its ten effect templates, its pooled-effect
    // root, its cascade card template (a card sprite trailing sparkles) and its star flight
    // (a gold star with a halo and a sparkle trail).
    static SfxSolitaireManager* BuildSfxSolitaireManager();
};
