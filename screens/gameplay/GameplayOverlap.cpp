/*
 * Turns what is visible into holds on the play clock. The counter follows its own object's enable
 * and disable, while the watch polls the dialog and the ad and converts their state into takes and
 * releases. The watch keeps a separate hold for each, so closing one does not release the other.
 */
#include "screens/gameplay/GameplayOverlap.h"

#include "engine/ads/AdOverlay.h"
#include "engine/core/Time.h"
#include "screens/gameplay/GameplayScreenNavigation.h"
#include "services/ui/CorePopup.h"
#include "services/ui/CoreTweenPosition.h"
#include "toolkit/base/Locator.h"

void GameplayOverlapCounter::OnEnable() { hold_.Take(GameplayScreenNavigation::Registered()); }

namespace {
// Called every frame, so it takes only when nothing is held yet.
void HoldWhile(OverlapHold& hold, bool shown) {
    if (!shown) hold.Release();
    else if (!hold.held()) hold.Take(GameplayScreenNavigation::Registered());
}
}  // namespace

void GameplayOverlayWatch::LateUpdate() {
    using CoreGame::Loading::CorePopup;
    const double now = engine::Time::realtimeAsDouble();
    const CorePopup* dialog = CoreGame::Locator<CorePopup>::Instance();
    const bool shown = dialog && dialog->IsShow() && dialog->gameObject().activeInHierarchy();
    // Pushed forward each frame the dialog shows. Last seen at 10.0 s, it keeps the hold until
    // 10.05 s plus the slide's duration.
    if (shown) dialogUntil_ = now + CoreTweenPosition::kSlideDuration + 0.05;
    HoldWhile(dialog_, shown || now < dialogUntil_);
    const engine::ads::AdOverlay* ads = engine::ads::AdOverlay::Find();
    HoldWhile(ad_, ads && ads->fullScreenOpen());
}

void GameplayOverlayWatch::OnDisable() {
    dialog_.Release();
    ad_.Release();
    // Clears the deadline so that a watch enabled again does not hold for a dialog seen before.
    dialogUntil_ = -1.0;
}
