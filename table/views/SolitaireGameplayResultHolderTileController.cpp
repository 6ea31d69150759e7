/*
 * Answers with the view's own position whatever the index, so cards there coincide.
 */
#include "table/views/SolitaireGameplayResultHolderTileController.h"

#include "engine/core/Transform.h"

engine::Vector3 SolitaireGameplayResultHolderTileController::GetWorldPosition(int) const {
    return transform().position();
}
