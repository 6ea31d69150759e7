#pragma once
// The scene data of the effect manager and the sound table: the objects the scenes hold, with
// our particle templates, the cascade card and the synthesised clips.

#include "engine/core/GameObject.h"

class SfxSolitaireManager;
class Sounds;

class EffectsSceneData {
public:
    // The manager object "SfxSolitaireManager" with its ten effect templates, its pooled-effect
    // root, its cascade card template (a card sprite trailing sparkles) and its star flight
    // (a gold star with a halo and a sparkle trail).
    static SfxSolitaireManager* BuildSfxSolitaireManager();
    // The sound table, filled from the synthesised sound set (or left empty).
    static Sounds* BuildSounds(bool synthesize = true);
};
