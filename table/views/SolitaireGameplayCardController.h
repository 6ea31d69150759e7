#pragma once
// Owns the 52 card tiles of a board: makes them from the template, snaps them to the model and
// prunes their busy lists every frame.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "table/model/SolitaireHolderData.h"
#include "table/views/SolitaireGameplayCardTileController.h"
#include "table/views/SolitaireGameplayChild.h"

class SolitaireGameplayCardController
    : public engine::Cloneable<SolitaireGameplayCardController, SolitaireGameplayChild> {
public:
    float DragThreshold = 24.0f; // a touch that moved further is a drag
    // The tile of a card is Cards[card.Index].
    std::vector<engine::Ref<SolitaireGameplayCardTileController>> Cards;
    engine::Ref<SolitaireGameplayCardTileController> CardPrefab;
    engine::Ref<engine::GameObject> StarMark;

    // One tile per card of the game, parked far off the board until the deal or a snap.
    void GenerateCard();
    void UpdateVisibleAll();
    void UpdatePositionAll();
    // Every card to its rest order: the stock list, the foundations, then the columns.
    void UpdateLayerAll();
    void UpdateActionsAll();
    // Permutes the tiles like the reshuffle permuted the card slots: all reads before any write.
    void ApplyShuffle(const SolitaireHolderData::ShuffleInfo& info);

    // True while any tile has a running tween.
    bool AnyBusy() const;
    // The tile of a card, or null.
    SolitaireGameplayCardTileController* TileOf(const SolitaireCardInfo* card) const;

    void Update() override;
};
