#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/ads/IAdmobService.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace CoreGame {

// The placeholder ads drawn over everything: a banner strip along the bottom, a full-screen
// interstitial with a close button, and a rewarded panel that grants its reward after a short
// countdown. It lives on its own object kept across scene loads; its routines run the rewards.
class AdPlaceholderOverlay : public engine::Cloneable<AdPlaceholderOverlay> {
public:
    static constexpr float kBannerHeight = 150.0f;     // reference pixels (a 50 dp smart banner)
    static constexpr float kRewardCountdown = 3.0f;    // real seconds of "video" before the reward
    static constexpr float kRewardDelay = 0.2f;        // game seconds from reward to its action

    // Makes the overlay object (kept across scene loads) and returns its component.
    static AdPlaceholderOverlay* Create();

    void ShowBanner(bool show);
    void ShowInterstitial();
    void ShowRewarded(std::function<void()> callback);
    void CloseInterstitial();
    void CloseRewarded();

    bool bannerShown() const;
    bool interstitialShown() const;
    bool rewardedShown() const;
    bool interstitialLoaded() const { return interstitialLoaded_; }
    bool rewardLoaded() const { return rewardLoaded_; }
    engine::ui::Button* interstitialClose() const { return interstitialClose_.Get(); }
    engine::ui::Button* rewardedClose() const { return rewardedClose_.Get(); }

    void Update() override;

private:
    void EarnReward();

    engine::Ref<engine::GameObject> banner_;
    engine::Ref<engine::GameObject> interstitial_;
    engine::Ref<engine::GameObject> rewarded_;
    engine::Ref<engine::ui::Button> interstitialClose_;
    engine::Ref<engine::ui::Button> rewardedClose_;
    engine::Ref<engine::ui::Text> rewardedStatus_;
    std::function<void()> callback_;  // the action waiting for the next reward
    float countdown_ = 0.0f;
    bool rewardPending_ = false;      // the shown video has not yet rewarded
    bool interstitialLoaded_ = true;
    bool rewardLoaded_ = true;
};

// Stand-in for the ad network: "starts" at Initalize and then always has an ad ready (the next one
// loads as soon as the last one closes). Before Initalize every show is skipped.
class LocalAdmobService : public IAdmobService {
public:
    LocalAdmobService() = default;
    ~LocalAdmobService() override;
    LocalAdmobService(const LocalAdmobService&) = delete;
    LocalAdmobService& operator=(const LocalAdmobService&) = delete;

    void Initalize() override;
    AdRequest CreateAdRequest() override { return {}; }
    void ShowBannerAd() override;
    void HideBanner() override;
    void ShowInterstitialAd() override;
    void ShowRewardedAd(std::function<void()> callback) override;
    bool IsRewardLoad() const override;
    bool IsInterstitialLoad() const override;

    bool started() const { return static_cast<bool>(overlay_); }
    // The placeholder panels (null before Initalize).
    AdPlaceholderOverlay* overlay() const { return overlay_.Get(); }

private:
    engine::Ref<AdPlaceholderOverlay> overlay_;
};

}  // namespace CoreGame
