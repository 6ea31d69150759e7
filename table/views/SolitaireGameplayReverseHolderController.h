#pragma once
// The stock and its waste: the stock pile's spot and the waste fan slots.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "table/views/SolitaireGameplayChild.h"

class SolitaireHolderInfo;

class SolitaireGameplayReverseHolderController
    : public engine::Cloneable<SolitaireGameplayReverseHolderController, SolitaireGameplayChild> {
public:
    int LayerOrder = 0;
    float DragThreshold = 20.0f; // a stock touch that moved further may be cancelled
    engine::Ref<engine::Transform> DistributesTransform;              // parent of the waste slots
    std::vector<engine::Ref<engine::Transform>> DistributePositions; // waste slots, three
    engine::Ref<engine::SpriteRenderer> Image;                        // the stock placeholder
    SolitaireHolderInfo* info = nullptr;                              // bound by the board
};
