/*
 * Puts a caption before the caller's ready-made clock text.
 */
#include "screens/gameplay/GameplayTimeController.h"

void GameplayTimeController::SetValue(const std::string& value) {
    if (TimeText) TimeText->text = "Time: " + value;
}
