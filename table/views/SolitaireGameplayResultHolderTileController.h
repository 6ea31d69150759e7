#pragma once
// One foundation view: all its cards rest on one spot.

#include "engine/core/Math.h"
#include "table/views/SolitaireGameplayChild.h"

class SolitaireHolderInfo;

class SolitaireGameplayResultHolderTileController
    : public engine::Cloneable<SolitaireGameplayResultHolderTileController, SolitaireGameplayChild> {
public:
    int LayerOrder = 0;
    SolitaireHolderInfo* info = nullptr; // bound by the board

    engine::Vector3 GetWorldPosition(int index) const;
};
