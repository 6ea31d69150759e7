/*
 * Writes score and combo values to their labels and passes the combo index down to the tiles,
 * skipping scene references that aren't set.
 */
#include "screens/unplaced/SolitaireGameplayComboController.h"

#include <string>

#include "engine/core/Log.h"

void SolitaireGameplayScoreController::SetScore(int score) {
    if (text) text->text = std::to_string(score);
}

void SolitaireGameplayComboIndexTileController::Active(bool active) {
    if (image) image->color = active ? ActiveColor : NonActiveColor;
    if (icon) icon->SetActive(active);
    if (active) engine::Log::Info("show animation");
}

void SolitaireGameplayComboIndexController::SetIndex(int value) {
    // An unchanged value leaves the tiles untouched, so their scene state must match the initial
    // index 0.
    if (value == index) return;
    // A value of 3 lights tiles 0 to 2; one beyond the row lights them all.
    for (size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i]) tiles[i]->Active(static_cast<int>(i) < value);
    index = value;
}

void SolitaireGameplayComboController::SetValue(int value) {
    if (text) text->text = std::to_string(value);
}

void SolitaireGameplayComboController::SetIndex(int Index, int, int, int, int, int) {
    if (indexController) indexController->SetIndex(Index);
    if (animator && (Index <= 0 || Index > 5)) animator->SetBool("Star", true);
}
