#pragma once

// The rewarded-interstitial wrapper; nothing creates one.
// Nothing in the game uses it yet.

#include <memory>
#include <string>

#include "engine/ads/Ads.h"

namespace CoreGame {

class AdmobService;
class CoreGameConfig;

class IAdmobRewardInter {
public:
    virtual ~IAdmobRewardInter() = default;
};

// A rewarded-interstitial wrapper that the facade does not create. Its unit id is the setting
// "ads_rewarded_interstitial_unit_id" (the test id when missing). Its lines are written on the
// frame loop.
class AdmobRewardInter {
public:
    AdmobRewardInter(AdmobService* service, const CoreGameConfig* config);

    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();

    const std::string& unitId() const { return unitId_; }
    bool hasAd() const { return static_cast<bool>(rewardedInterstitialAd); }

private:
    AdmobService* admobService;
    const CoreGameConfig* coreGameConfig;
    std::string unitId_;
    std::shared_ptr<engine::ads::RewardedInterstitialAd> rewardedInterstitialAd;
};

}  // namespace CoreGame
