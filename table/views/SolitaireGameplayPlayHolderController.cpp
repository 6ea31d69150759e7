/*
 * Both values of the flag leave the columns exactly as they are.
 */
#include "table/views/SolitaireGameplayPlayHolderController.h"

void SolitaireGameplayPlayHolderController::CheckTileDistance(bool) {}
