#pragma once

// Nothing in the game uses it yet: no scene carries it.

#include "engine/core/Component.h"

// Removes its own object when a scene event calls DestroyMyself.
class AutoDestroy : public engine::Cloneable<AutoDestroy> {
public:
    void DestroyMyself();
};
