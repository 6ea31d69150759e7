/*
 * Loads a rewarded interstitial, holds it while it can be shown, and logs what happens to it.
 * Load, show and reward handlers all go through the service's OnFrameLoop. A request has to finish
 * before a show does more than log, and the held ad is dropped once it closes or fails to present,
 * so another request must follow.
 */
#include "services/unplaced/AdmobRewardInter.h"

#include "engine/core/Log.h"
#include "engine/store/Settings.h"
#include "services/ads/AdmobService.h"
#include "services/ads/CoreGameConfig.h"

namespace CoreGame {

using engine::Log;
using engine::ads::AdError;
using engine::ads::RewardedInterstitialAd;

// Neither pointer is owned, and the service is used without a null check, so it must be valid
// whenever an ad is requested or shown. The unit id is read once here; a later change of the
// setting does not reach this object.
AdmobRewardInter::AdmobRewardInter(AdmobService* service, const CoreGameConfig* config)
    : admobService(service),
      coreGameConfig(config),
      unitId_(engine::Settings::Current().GetString("ads_rewarded_interstitial_unit_id", kTestRewardedInterId)) {}

void AdmobRewardInter::RequestAndLoadRewardedInterstitialAd() {
    auto loaded = admobService->OnFrameLoop<std::shared_ptr<RewardedInterstitialAd>, std::string>(
        [this](const std::shared_ptr<RewardedInterstitialAd>& ad, const std::string& error) {
            // A failed load returns before the assignment, so an ad held from an earlier request
            // stays available.
            if (!ad) {
                Log::Info("RewardedInterstitialAd load failed, error: " + error);
                return;
            }
            rewardedInterstitialAd = ad;
            Log::Info("RewardedInterstitialAd loaded");
            engine::ads::AdEvents events;
            events.opening = admobService->OnFrameLoop<>([] { Log::Info("Rewarded Interstitial presented."); });
            events.closed = admobService->OnFrameLoop<>([this] {
                Log::Info("Rewarded Interstitial dismissed.");
                rewardedInterstitialAd.reset();
            });
            events.failedToShow = admobService->OnFrameLoop<AdError>([this](const AdError&) {
                Log::Info("Rewarded Interstitial failed to present.");
                rewardedInterstitialAd.reset();
            });
            ad->SetEvents(std::move(events));
        });
    RewardedInterstitialAd::Load(unitId_, admobService->CreateAdRequest(),
                                 [loaded](std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error) {
                                     // The message is copied into a string here, so the handler
                                     // run by the frame loop needs no pointer to the error. A null
                                     // error becomes an empty text.
                                     loaded(ad, error ? error->message : std::string());
                                 });
}

void AdmobRewardInter::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) {
        Log::Info("Rewarded ad is not ready yet.");
        return;
    }
    rewardedInterstitialAd->Show(admobService->OnFrameLoop<engine::ads::Reward>(
        [](const engine::ads::Reward& reward) { Log::Info("User Rewarded: " + AdmobVideo::AmountText(reward.amount)); }));
}

}  // namespace CoreGame
