/*
 * Counts what covers the board in the driver's OverlapPlayingCount. OverlapHold turns repeated Set
 * calls into at most one count, and GameplayOverlayWatch feeds two such holds by polling the
 * dialog and the ads.
 */
#include "screens/gameplay/GameplayOverlap.h"

#include "engine/ads/AdOverlay.h"
#include "engine/core/Time.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "services/ui/CorePopup.h"
#include "services/ui/CoreTweenPosition.h"
#include "toolkit/base/Locator.h"

void OverlapHold::Set(bool held) {
    if (held == held_) return;
    if (held) {
        driver_ = CoreGame::Locator<GameplaySceneController>::Instance();
        // Without a driver held_ stays false, so a later Set(true) tries again.
        if (!driver_) return;
        driver_->OverlapPlayingCount += 1;
        held_ = true;
    } else {
        if (driver_) driver_->OverlapPlayingCount -= 1;
        driver_ = nullptr;
        held_ = false;
    }
}

void GameplayOverlayWatch::LateUpdate() {
    using CoreGame::Loading::CorePopup;
    const double now = engine::Time::realtimeAsDouble();
    const CorePopup* dialog = CoreGame::Locator<CorePopup>::Instance();
    const bool shown = dialog && dialog->IsShow() && dialog->gameObject().activeInHierarchy();
    // Moved on in each frame that shows the dialog, so the wait runs from the last such frame.
    if (shown) dialogUntil_ = now + CoreTweenPosition::kSlideDuration + 0.05;
    dialog_.Set(shown || now < dialogUntil_);
    const engine::ads::AdOverlay* ads = engine::ads::AdOverlay::Find();
    ad_.Set(ads && ads->fullScreenOpen());
}

void GameplayOverlayWatch::OnDisable() {
    dialog_.Set(false);
    ad_.Set(false);
    dialogUntil_ = -1.0;
}
