#pragma once

// Nothing in the game uses it yet.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/base/Singleton.h"

// The scene's particle systems by index; each entry is the particle system component, whose
// object is switched on and off.
class ParticlesManager : public engine::Cloneable<ParticlesManager, Singleton<ParticlesManager>> {
public:
    std::vector<engine::Ref<engine::Component>> particles;

    // An index outside the list throws std::out_of_range; a destroyed entry is skipped.
    void SetActive(int index, bool on);
};
