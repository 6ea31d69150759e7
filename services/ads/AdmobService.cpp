/*
 * Starts the ad network once and passes requests on to the banner, interstitial and rewarded
 * wrappers. Initalize makes the wrappers and returns; HandleInitCompleteAction runs when the
 * network reports back, sets started_ and requests the first ad of each format. The shows and load
 * tests check started_ first, which also keeps them off wrappers that do not exist yet.
 */
#include "services/ads/AdmobService.h"

#include "engine/core/Log.h"

namespace CoreGame {

using engine::Log;

AdmobService::AdmobService(const CoreGameConfig* config) : coreGameConfig_(config) {}

// The wrappers go first: their ads stop reporting before the facade's guard goes.
AdmobService::~AdmobService() {
    admobBanner_.reset();
    admobInter_.reset();
    admobVideo_.reset();
}

void AdmobService::Initalize() {
    // A repeated call does nothing, even while the first start is still pending, so the wrappers
    // and their ads are not replaced.
    if (initialized_) return;
    initialized_ = true;
    Log::Info(" jorv.keld Initalize AdmobService ");
    engine::ads::AdNetwork& network = engine::ads::AdNetwork::Current();
    network.SetiOSAppPauseOnBackground(true);
    engine::ads::RequestConfiguration requestConfiguration;
    requestConfiguration.tagForChildDirectedTreatment = engine::ads::TagForChildDirectedTreatment::Unspecified;
    // The wrappers have to exist before Initialize is called, since its callback uses all three
    // without a null check.
    admobBanner_ = std::make_unique<AdmobBanner>(this, coreGameConfig_);
    admobInter_ = std::make_unique<AdmobInter>(this, coreGameConfig_);
    admobVideo_ = std::make_unique<AdmobVideo>(this, coreGameConfig_);
    network.SetRequestConfiguration(requestConfiguration);
    network.Initialize(OnFrameLoop<engine::ads::InitializationStatus>(
        [this](const engine::ads::InitializationStatus& status) { HandleInitCompleteAction(status); }));
}

void AdmobService::HandleInitCompleteAction(const engine::ads::InitializationStatus&) {
    // This means that the network is up, not that an ad has loaded; Isload answers that.
    started_ = true;
    admobBanner_->RequestBanner();
    admobInter_->RequestAndLoadInterstitialAd();
    admobVideo_->RequestAndLoadRewardedAd();
}

void AdmobService::ShowBannerAd() {
    if (started_) admobBanner_->ShowBanner();
}

void AdmobService::HideBanner() {
    if (started_) admobBanner_->HideBanner();
}

void AdmobService::ShowInterstitialAd() {
    if (started_) admobInter_->ShowInterstitialAd();
}

void AdmobService::ShowRewardedAd(std::function<void()> callback) {
    if (started_) admobVideo_->ShowRewardedAd(std::move(callback));
}

bool AdmobService::IsRewardLoad() const { return started_ && admobVideo_->Isload(); }
bool AdmobService::IsInterstitialLoad() const { return started_ && admobInter_->Isload(); }

}  // namespace CoreGame
