#pragma once
// The seven tableau column views.

#include <vector>

#include "engine/core/Ref.h"
#include "table/views/SolitaireGameplayChild.h"
#include "table/views/SolitaireGameplayPlayHolderTileController.h"

class SolitaireGameplayPlayHolderController
    : public engine::Cloneable<SolitaireGameplayPlayHolderController, SolitaireGameplayChild> {
public:
    std::vector<engine::Ref<SolitaireGameplayPlayHolderTileController>> Tiles; // by pile index

    // Kept for the callers that ask for a re-fan; the fan is fixed.
    void CheckTileDistance(bool anim);
};
