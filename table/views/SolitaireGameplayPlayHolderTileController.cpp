/*
 * Works out where a column's cards rest from the bound pile's current face-up state and the fan
 * steps Awake takes from the board.
 */
#include "table/views/SolitaireGameplayPlayHolderTileController.h"

#include "engine/core/Transform.h"
#include "table/model/SolitaireCardInfo.h"
#include "table/model/SolitaireHolderInfo.h"
#include "table/views/BoardContext.h"

void SolitaireGameplayPlayHolderTileController::Awake() {
    if (BoardContext* board = main()) {
        TileHideDistance = board->TileHideDistance;
        TileDistance = board->TileDistance;
    }
}

engine::Vector3 SolitaireGameplayPlayHolderTileController::GetWorldPosition(int index) const {
    float sum = 0.0f;
    int count = info ? info->Count() : 0;
    for (int j = 0; j < index; ++j) {
        // Slots past the pile's end, or with no pile bound, fan as face-up; with steps 30 and 58,
        // two hidden cards and one shown put index 3 at 118 down.
        bool faceUp = j >= count || info->Cards[static_cast<size_t>(j)]->InUse;
        sum += faceUp ? TileDistance : TileHideDistance;
    }
    return transform().TransformPoint({0.0f, -sum, 0.0f});
}

void SolitaireGameplayPlayHolderTileController::CheckTileDistance(bool) {}
