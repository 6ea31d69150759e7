#include "screens/gameplay/GameplayOverlap.h"

#include "screens/gameplay/GameplaySceneController.h"
#include "toolkit/base/Locator.h"

void OverlapHold::Set(bool held) {
    if (held == held_) return;
    if (held) {
        driver_ = CoreGame::Locator<GameplaySceneController>::Instance();
        if (!driver_) return;
        driver_->OverlapPlayingCount += 1;
        held_ = true;
    } else {
        if (driver_) driver_->OverlapPlayingCount -= 1;
        driver_ = nullptr;
        held_ = false;
    }
}
