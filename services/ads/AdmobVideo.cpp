/*
 * Holds one rewarded video at a time and runs the caller's action after its reward.
 * RequestAndLoadRewardedAd makes the ad object, wires its events and loads it; ShowRewardedAd
 * stores the action, and HandleUserEarnedReward moves it into a delayed task. The closed event
 * drops an action still stored and requests the next video.
 */
#include "services/ads/AdmobVideo.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "services/ads/AdmobService.h"
#include "services/ads/CoreGameConfig.h"

namespace CoreGame {

using engine::Log;
using engine::ads::AdError;

std::string AdmobVideo::AmountText(double amount) {
    // 32 characters are enough for either branch: a 64-bit integer needs at most 20 and the
    // shortest form of a double at most 24.
    char buf[32];
    // Amounts within 1e-9 of a whole number go through the integer form, so 2.9999999999 is
    // written as 3 and 100000.0 as 100000 rather than 1e+05. An amount of 2.5 takes the other
    // branch and stays 2.5.
    auto [end, ec] = std::abs(amount - std::round(amount)) < 1e-9
                         ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(std::llround(amount)))
                         : std::to_chars(buf, buf + sizeof buf, amount);
    return ec == std::errc{} ? std::string(buf, end) : std::string("?");
}

namespace {

// Not tied to any object: the reward's action runs even if the screen that asked has gone (the
// action guards itself).
engine::Task<void> RunAfterDelay(std::function<void()> action) {
    co_await engine::Seconds{AdmobVideo::kRewardDelay};
    // The action is not empty here, because HandleUserEarnedReward tests it before starting the
    // task.
    action();
    Log::Info("[asmo.keld] run call back");
}

}  // namespace

void AdmobVideo::RequestAndLoadRewardedAd() {
    rewardedAd_ = std::make_unique<engine::ads::RewardedAd>(coreGameConfig->CurrentBuildSetting().videoId);
    engine::ads::AdEvents events;
    events.loaded = admobService->OnFrameLoop<>([] { Log::Info("HandleRewardedAdLoaded event received"); });
    events.failedToLoad = admobService->OnFrameLoop<AdError>([](const AdError& e) {
        Log::Info("HandleRewardedAdFailedToLoad event received with message: " + e.message);
    });
    events.opening = admobService->OnFrameLoop<>([] { Log::Info("HandleRewardedAdOpening event received"); });
    events.failedToShow = admobService->OnFrameLoop<AdError>([](const AdError& e) {
        Log::Info("HandleRewardedAdFailedToShow event received with message: " + e.message);
    });
    events.closed = admobService->OnFrameLoop<>([this] {
        Log::Info("HandleRewardedAdClosed event received");
        callback = nullptr;  // closed before its reward: the action is dropped
        RequestAndLoadRewardedAd();
    });
    events.earnedReward = admobService->OnFrameLoop<engine::ads::Reward>(
        [this](const engine::ads::Reward& reward) { HandleUserEarnedReward(reward); });
    // The events are set before LoadAd so that the loaded or failed report cannot come before its
    // handler.
    rewardedAd_->SetEvents(std::move(events));
    rewardedAd_->LoadAd(admobService->CreateAdRequest());
}

void AdmobVideo::ShowRewardedAd(std::function<void()> action) {
    if (!rewardedAd_) {
        Log::Info("Rewarded ad is not ready yet.");
        return;
    }
    rewardedAd_->Show();
    callback = std::move(action);  // each request replaces the waiting action
}

// rewardedAd_ is set from the first request on, so it is IsLoaded that tells whether the video is
// ready.
bool AdmobVideo::Isload() const { return rewardedAd_ && rewardedAd_->IsLoaded(); }

void AdmobVideo::HandleUserEarnedReward(const engine::ads::Reward& reward) {
    Log::Info("HandleRewardedAdRewarded event received for " + AmountText(reward.amount) + " " + reward.type);
    if (!callback) {
        Log::Info("[asmo.keld] callback video is null");
        return;
    }
    // Taking the action out before the delay keeps a close during those 200 ms from dropping it,
    // and a second reward event finds nothing left to run.
    std::function<void()> action = std::move(callback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    callback = nullptr;
    RunAfterDelay(std::move(action));
}

}  // namespace CoreGame
