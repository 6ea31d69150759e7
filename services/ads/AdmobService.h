#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/ads/AdNetwork.h"
#include "services/ads/AdmobBanner.h"
#include "services/ads/AdmobInter.h"
#include "services/ads/AdmobVideo.h"
#include "services/ads/CoreGameConfig.h"
#include "services/ads/IAdmobService.h"

namespace CoreGame {

// The ads facade over the ad network. Initalize starts the network without waiting; its start
// callback makes and loads the banner, the interstitial and the rewarded video, and from then on
// the operations are live (before it they do nothing and the load tests are false). The network
// reports on its own thread; every event is handed to the frame loop before the game sees it.
class AdmobService : public IAdmobService {
public:
    // `config` is the root's configuration; it outlives the facade.
    explicit AdmobService(const CoreGameConfig* config);
    ~AdmobService() override;
    AdmobService(const AdmobService&) = delete;
    AdmobService& operator=(const AdmobService&) = delete;

    void Initalize() override;
    AdRequest CreateAdRequest() override { return {}; }
    void ShowBannerAd() override;
    void HideBanner() override;
    void ShowInterstitialAd() override;
    void ShowRewardedAd(std::function<void()> callback) override;
    bool IsRewardLoad() const override;
    bool IsInterstitialLoad() const override;

    // The network's start callback (on the frame loop).
    void HandleInitCompleteAction(const engine::ads::InitializationStatus& status);

    const CoreGameConfig* coreGameConfig() const { return coreGameConfig_; }
    bool started() const { return started_; }
    IAdmobBanner* admobBanner() const { return admobBanner_.get(); }
    IAdmobInter* admobInter() const { return admobInter_.get(); }
    IAdmobVideo* admobVideo() const { return admobVideo_.get(); }

    // Wraps a handler so that, called on any thread, it runs on the frame loop; once this facade
    // is gone, a late event runs nothing.
    template <class... A>
    std::function<void(const A&...)> OnFrameLoop(std::type_identity_t<std::function<void(const A&...)>> fn) const {
        return [exec = executor_, alive = std::weak_ptr<int>(alive_), fn = std::move(fn)](const A&... args) {
            exec.Run([alive, fn, args...] {
                if (alive.lock()) fn(args...);
            });
        };
    }

private:
    const CoreGameConfig* coreGameConfig_;
    engine::ads::FrameLoopExecutor executor_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::unique_ptr<IAdmobBanner> admobBanner_;
    std::unique_ptr<IAdmobInter> admobInter_;
    std::unique_ptr<IAdmobVideo> admobVideo_;
    bool initialized_ = false;
    bool started_ = false;
};

}  // namespace CoreGame
