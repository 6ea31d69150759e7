#pragma once
// One tableau column view: where its cards rest, fanned down from the column's own position.

#include "engine/core/Math.h"
#include "table/views/SolitaireGameplayChild.h"

class SolitaireHolderInfo;

class SolitaireGameplayPlayHolderTileController
    : public engine::Cloneable<SolitaireGameplayPlayHolderTileController, SolitaireGameplayChild> {
public:
    int LayerOrder = 0;
    SolitaireHolderInfo* info = nullptr; // bound by the board
    float TileHideDistance = 30.0f;      // fan below a face-down card
    float TileDistance = 58.0f;          // fan below a face-up card

    // Copies the board's fan distances.
    void Awake() override;

    // World position of the index-th card: each card below it adds its fan step.
    engine::Vector3 GetWorldPosition(int index) const;
    void CheckTileDistance(bool anim);
};
