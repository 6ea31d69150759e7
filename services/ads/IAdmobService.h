#pragma once

#include <functional>

#include "engine/ads/AdTypes.h"

namespace CoreGame {

// What an ad load asks for; every load uses an empty one.
using AdRequest = engine::ads::AdRequest;

// The ads facade the screens call (through MainModule::AdmobService). Everything asked before the
// ad network has started is skipped; the two load tests are false then.
class IAdmobService {
public:
    virtual ~IAdmobService() = default;

    // Starts the ad network without waiting for it.
    virtual void Initalize() = 0;
    virtual AdRequest CreateAdRequest() = 0;
    virtual void ShowBannerAd() = 0;
    virtual void HideBanner() = 0;
    // Shows the interstitial when one is loaded; otherwise nothing is shown.
    virtual void ShowInterstitialAd() = 0;
    // Shows the rewarded video when there is one; otherwise the callback is dropped. When the reward
    // is earned, the callback of this request (none: nothing) runs once, 200 ms of game time later,
    // on the frame loop. A video closed without a reward runs nothing.
    virtual void ShowRewardedAd(std::function<void()> callback) = 0;
    virtual bool IsRewardLoad() const = 0;
    virtual bool IsInterstitialLoad() const = 0;
};

}  // namespace CoreGame
