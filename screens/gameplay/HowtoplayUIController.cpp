#include "screens/gameplay/HowtoplayUIController.h"


void HowtoplayUIController::OnEnable() {
    if (scrollPanel) scrollPanel->SetHorizontalNormalizedPosition(0.0f);
    overlap_.Set(true);
}

void HowtoplayUIController::OnDisable() { overlap_.Set(false); }
