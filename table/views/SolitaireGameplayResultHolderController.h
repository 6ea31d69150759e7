/*
 * Keeps references to the foundation views in pile order, so a pile index picks the view that
 * gives its cards' resting place.
 */
#pragma once
// The four foundation views.

#include <vector>

#include "engine/core/Ref.h"
#include "table/views/SolitaireGameplayChild.h"
#include "table/views/SolitaireGameplayResultHolderTileController.h"

class SolitaireGameplayResultHolderController
    : public engine::Cloneable<SolitaireGameplayResultHolderController, SolitaireGameplayChild> {
public:
    std::vector<engine::Ref<SolitaireGameplayResultHolderTileController>> Tiles; // by pile index
};
