/*
 * Owns one banner view and replaces it on each request. RequestBanner drops the old view, builds a
 * new one, attaches handlers that only log, and starts the load. Showing and hiding act on the
 * current view and do nothing before the first request or after DestroyBannerAd.
 */
#include "services/ads/AdmobBanner.h"

#include "engine/core/Log.h"
#include "services/ads/AdmobService.h"
#include "services/ads/CoreGameConfig.h"

namespace CoreGame {

using engine::Log;
using engine::ads::AdError;

void AdmobBanner::RequestBanner() {
    DestroyBannerAd();
    // The id is read at each request, so a changed build setting takes effect with the next one.
    bannerView_ = std::make_unique<engine::ads::BannerView>(coreGameConfig->CurrentBuildSetting().bannerId,
                                                            engine::ads::AdSize::SmartBanner(),
                                                            engine::ads::AdPosition::Bottom);
    engine::ads::AdEvents events;
    events.loaded = admobService->OnFrameLoop<>([] { Log::Info("HandleAdLoaded event received"); });
    events.failedToLoad = admobService->OnFrameLoop<AdError>([](const AdError& e) {
        Log::Info("HandleFailedToReceiveAd event received with message: " + e.message);
    });
    events.opening = admobService->OnFrameLoop<>([] { Log::Info("HandleAdOpened event received"); });
    events.closed = admobService->OnFrameLoop<>([] { Log::Info("HandleAdClosed event received"); });
    // Attached before LoadAd so that no result of the load can come in unheard.
    bannerView_->SetEvents(std::move(events));
    bannerView_->LoadAd(admobService->CreateAdRequest());
}

void AdmobBanner::ShowBanner() {
    if (bannerView_) bannerView_->Show();
}

void AdmobBanner::HideBanner() {
    if (bannerView_) bannerView_->Hide();
}

void AdmobBanner::DestroyBannerAd() {
    // The view is told to destroy its ad before the object is freed; the null left behind is what
    // ShowBanner and HideBanner test.
    if (bannerView_) bannerView_->Destroy();
    bannerView_.reset();
}

void AdmobBanner::HandleAdLeavingApplication() { Log::Info("HandleAdLeavingApplication event received"); }

}  // namespace CoreGame
