#include "screens/gameplay/HowtoplayUIController.h"

#include "screens/gameplay/GameplaySceneController.h"
#include "toolkit/base/Locator.h"

void HowtoplayUIController::OnEnable() {
    if (scrollPanel) scrollPanel->SetHorizontalNormalizedPosition(0.0f);
    if (auto* driver = CoreGame::Locator<GameplaySceneController>::Instance(); driver && !counted_) {
        counted_ = true;
        driver->OverlapPlayingCount += 1;
    }
}

void HowtoplayUIController::OnDisable() {
    if (auto* driver = CoreGame::Locator<GameplaySceneController>::Instance(); driver && counted_) {
        counted_ = false;
        driver->OverlapPlayingCount -= 1;
    }
}
