/*
 * Writes the move count into its label when one is set.
 */
#include "screens/gameplay/SolitaireGameplayStepController.h"

#include <string>

void SolitaireGameplayStepController::SetStep(int step) {
    if (ValueText) ValueText->text = "Move: " + std::to_string(step);
}
