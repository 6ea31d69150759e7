#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/Ads.h"

namespace CoreGame {

class AdmobService;
class CoreGameConfig;

class IAdmobVideo {
public:
    virtual ~IAdmobVideo() = default;
    virtual void RequestAndLoadRewardedAd() = 0;
    virtual void ShowRewardedAd(std::function<void()> callback) = 0;
    virtual bool Isload() const = 0;
};

// The rewarded video for the active build setting's id. Each show request replaces the action
// waiting for the next reward; the reward takes it and runs it once, 200 ms of game time later on
// the frame loop. A close drops a still-waiting action and requests the next video.
class AdmobVideo : public IAdmobVideo {
public:
    static constexpr float kRewardDelay = 0.2f;  // game seconds from the reward to its action

    AdmobVideo(AdmobService* service, const CoreGameConfig* config) : admobService(service), coreGameConfig(config) {}

    void RequestAndLoadRewardedAd() override;
    void ShowRewardedAd(std::function<void()> callback) override;
    bool Isload() const override;
    void HandleUserEarnedReward(const engine::ads::Reward& reward);
    // A reward amount as the log writes it: whole numbers without a fraction.
    static std::string AmountText(double amount);

    engine::ads::RewardedAd* rewardedAd() const { return rewardedAd_.get(); }
    bool hasCallback() const { return static_cast<bool>(callback); }

private:
    AdmobService* admobService;
    const CoreGameConfig* coreGameConfig;
    std::unique_ptr<engine::ads::RewardedAd> rewardedAd_;
    std::function<void()> callback;
};

}  // namespace CoreGame
