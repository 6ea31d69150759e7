#pragma once

#include <memory>

#include "engine/ads/Ads.h"

namespace CoreGame {

class AdmobService;
class CoreGameConfig;

class IAdmobBanner {
public:
    virtual ~IAdmobBanner() = default;
    virtual void RequestBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

// The smart banner at the bottom of the screen, for the active build setting's banner id. Its
// events only log; one that fails to load is not requested again.
class AdmobBanner : public IAdmobBanner {
public:
    AdmobBanner(AdmobService* service, const CoreGameConfig* config) : admobService(service), coreGameConfig(config) {}

    void RequestBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBannerAd();
    void HandleAdLeavingApplication();

    engine::ads::BannerView* bannerView() const { return bannerView_.get(); }

private:
    AdmobService* admobService;
    const CoreGameConfig* coreGameConfig;
    std::unique_ptr<engine::ads::BannerView> bannerView_;
};

}  // namespace CoreGame
