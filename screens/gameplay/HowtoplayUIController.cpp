#include "screens/gameplay/HowtoplayUIController.h"

#include "screens/gameplay/GameplayScreenNavigation.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void HowtoplayUIController::OnEnable() {
    if (scrollPanel) {
        // A page turn still running from the last time would carry the first page away again.
        if (scrollPanel->content) engine::tween::Kill(&scrollPanel->content->transform());
        scrollPanel->SetHorizontalNormalizedPosition(0.0f);
    }
    overlap_.Take(GameplayScreenNavigation::Registered());
}

void HowtoplayUIController::OnDisable() { overlap_.Release(); }
