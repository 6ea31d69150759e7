#pragma once

// The three ad formats of the network (and a rewarded interstitial). Each is made, loaded, shown
// and destroyed on the frame loop; its events come on the network's thread. Bind the events before
// the first load.

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdNetwork.h"

namespace engine::ads {

// A strip along the bottom (or top) of the screen. It is drawn while shown and loaded.
// Events: loaded, failedToLoad, opening and closed (a click opens the ad's page, a stand-in here).
class BannerView {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void SetEvents(AdEvents events);
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    const std::string& unitId() const;
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

private:
    std::shared_ptr<detail::AdCore> core_;
    AdSize size_;
    AdPosition position_;
};

// What the two full-screen formats share: a load, a loaded flag, one show per load.
class FullScreenAd {
public:
    ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    void SetEvents(AdEvents events);
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    void Show();
    void Destroy();
    const std::string& unitId() const;

protected:
    FullScreenAd(AdFormat format, std::string unitId);

private:
    std::shared_ptr<detail::AdCore> core_;
};

// A full-screen ad, closable once its countdown has run. Events: loaded, failedToLoad, opening,
// closed.
class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(std::string unitId) : FullScreenAd(AdFormat::Interstitial, std::move(unitId)) {}
};

// A full-screen video that earns its reward when its countdown has run; closable at any time.
// Events: all six. A show that cannot happen (not loaded, another full-screen ad open, the failure
// mode "show") reports failedToShow.
class RewardedAd : public FullScreenAd {
public:
    explicit RewardedAd(std::string unitId) : FullScreenAd(AdFormat::Rewarded, std::move(unitId)) {}
};

// A rewarded interstitial, loaded through a static call that answers with the ad or an error.
class RewardedInterstitialAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd>, const AdError*)>;
    // `done` is called on the network's thread: with the ad, or with null and the error.
    static void Load(const std::string& unitId, const AdRequest& request, LoadCallback done);

    explicit RewardedInterstitialAd(std::shared_ptr<detail::AdCore> core) : core_(std::move(core)) {}
    ~RewardedInterstitialAd();

    // opening: presented; closed: dismissed; failedToShow: failed to present.
    void SetEvents(AdEvents events);
    // Shows the ad; `onReward` is called on the network's thread when the reward is earned.
    void Show(std::function<void(const Reward&)> onReward);
    const std::string& unitId() const;

private:
    std::shared_ptr<detail::AdCore> core_;
};

}  // namespace engine::ads
