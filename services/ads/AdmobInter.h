#pragma once

#include <memory>

#include "engine/ads/Ads.h"

namespace CoreGame {

class AdmobService;
class CoreGameConfig;

class IAdmobInter {
public:
    virtual ~IAdmobInter() = default;
    virtual void RequestAndLoadInterstitialAd() = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual bool Isload() const = 0;
};

// The interstitial for the active build setting's id. Shown only when loaded; when it closes the
// next one is requested at once. A failed load is logged and not retried.
class AdmobInter : public IAdmobInter {
public:
    AdmobInter(AdmobService* service, const CoreGameConfig* config) : admobService(service), coreGameConfig(config) {}

    void RequestAndLoadInterstitialAd() override;
    void ShowInterstitialAd() override;
    bool Isload() const override;
    void DestroyInterstitialAd();
    void HandleAdLeavingApplication();

    engine::ads::InterstitialAd* interstitialAd() const { return interstitialAd_.get(); }

private:
    AdmobService* admobService;
    const CoreGameConfig* coreGameConfig;
    std::unique_ptr<engine::ads::InterstitialAd> interstitialAd_;
};

}  // namespace CoreGame
