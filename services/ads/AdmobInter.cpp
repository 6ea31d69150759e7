/*
 * Keeps one interstitial at a time and renews it in a cycle. A request replaces the current ad,
 * attaches the handlers and starts the load; ShowInterstitialAd displays it once loaded, and
 * closing it leads back to a new request. After a failed load the cycle rests until a request is
 * made from outside.
 */
#include "services/ads/AdmobInter.h"

#include "engine/core/Log.h"
#include "services/ads/AdmobService.h"
#include "services/ads/CoreGameConfig.h"

namespace CoreGame {

using engine::Log;
using engine::ads::AdError;

void AdmobInter::RequestAndLoadInterstitialAd() {
    DestroyInterstitialAd();
    interstitialAd_ = std::make_unique<engine::ads::InterstitialAd>(coreGameConfig->CurrentBuildSetting().interId);
    engine::ads::AdEvents events;
    events.loaded = admobService->OnFrameLoop<>([] { Log::Info("HandleAdLoaded event received"); });
    events.failedToLoad = admobService->OnFrameLoop<AdError>([](const AdError& e) {
        Log::Info("HandleFailedToReceiveAd event received with message: " + e.message);
    });
    events.opening = admobService->OnFrameLoop<>([] { Log::Info("HandleAdOpened event received"); });
    // The handler captures this object, which therefore has to outlive the ad's events.
    events.closed = admobService->OnFrameLoop<>([this] {
        Log::Info("HandleAdClosed event received");
        RequestAndLoadInterstitialAd();
    });
    interstitialAd_->SetEvents(std::move(events));
    interstitialAd_->LoadAd(admobService->CreateAdRequest());
}

void AdmobInter::ShowInterstitialAd() {
    // Makes the same test as Isload, so before the first request or during a load this only logs.
    if (interstitialAd_ && interstitialAd_->IsLoaded()) interstitialAd_->Show();
    else Log::Info("Interstitial ad is not ready yet");
}

bool AdmobInter::Isload() const { return interstitialAd_ && interstitialAd_->IsLoaded(); }

void AdmobInter::DestroyInterstitialAd() {
    if (interstitialAd_) interstitialAd_->Destroy();
    // Leaves null, which Isload reports as not loaded.
    interstitialAd_.reset();
}

void AdmobInter::HandleAdLeavingApplication() { Log::Info("HandleAdLeavingApplication event received"); }

}  // namespace CoreGame
