#pragma once

// A simulated ad network with the shape of a mobile ad SDK: it starts with a start callback, and
// its banners, interstitials and rewarded videos load, fail to load, open, fail to show, close and
// earn rewards. Like a real SDK it reports the start callback and every ad event on a thread of its
// own; FrameLoopExecutor hands them to the frame loop. Ads are made, loaded and shown on the frame
// loop; what a player sees of them is drawn by AdOverlay.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class App;
}

namespace engine::ads {

class AdNetwork;
class AdOverlay;

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial };

namespace detail {

// One ad's state, shared by its owner on the frame loop, the network's thread and the overlay.
// Every field is guarded by the network's mutex.
struct AdCore {
    enum class Status { Idle, Loading, Loaded, Failed, Showing, Spent };

    AdNetwork* network = nullptr;
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    Status status = Status::Idle;
    bool destroyed = false;
    bool visible = false;  // banners: shown by the game (drawn once loaded)
    std::uint64_t loadSeq = 0;
    AdEvents events;
};

}  // namespace detail

// The network of one App (App::Service), with its thread. Destroying it stops the thread; events
// not yet delivered are dropped.
class AdNetwork {
public:
    AdNetwork();
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // The network of the running App (frame loop only).
    static AdNetwork& Current();

    // The overlay that draws this network's ads, made with the first ad; Find gives it or null
    // (frame loop only).
    AdOverlay& Overlay();
    AdOverlay* FindOverlay() const;

    // Only remembered: there is no background on the desktop.
    void SetiOSAppPauseOnBackground(bool pause) { pauseOnBackground_ = pause; }
    void SetRequestConfiguration(const RequestConfiguration& config) { requestConfiguration_ = config; }
    const RequestConfiguration& requestConfiguration() const { return requestConfiguration_; }

    // Starts the network with the current settings (the first call reads them); `onStart` is
    // called on the network's thread once it has started (never with the failure mode "start").
    void Initialize(std::function<void(const InitializationStatus&)> onStart);
    NetworkConfig config() const;
    // Tests change the behaviour after the start.
    void SetConfig(const NetworkConfig& config);

    // --- used by the ads and the overlay ---
    std::shared_ptr<detail::AdCore> MakeAd(AdFormat format, std::string unitId);
    void Load(const std::shared_ptr<detail::AdCore>& ad);
    // Queues one of the ad's events for the network's thread.
    void Fire(const std::shared_ptr<detail::AdCore>& ad, std::function<void(const AdEvents&)> call);
    // Marks the ad destroyed; off the network's thread it also waits out an event of the ad being
    // delivered, so nothing of the ad runs once this returns (its owner may go right after).
    void Destroy(const std::shared_ptr<detail::AdCore>& ad);
    std::mutex& mutex() const { return mutex_; }

private:
    struct Job {
        std::chrono::steady_clock::time_point due;
        std::uint64_t seq;
        std::function<void()> fn;
        bool operator>(const Job& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    void Schedule(double delaySeconds, std::function<void()> fn);
    void Run();
    void FinishLoad(const std::shared_ptr<detail::AdCore>& ad, std::uint64_t seq);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable delivered_;
    const detail::AdCore* delivering_ = nullptr;  // the ad whose event is being called
    std::priority_queue<Job, std::vector<Job>, std::greater<>> jobs_;
    std::uint64_t nextSeq_ = 0;
    bool stopping_ = false;
    bool started_ = false;  // the start callback has been sent
    bool initializing_ = false;
    NetworkConfig config_;
    std::mt19937 random_;  // network thread only
    RequestConfiguration requestConfiguration_;
    bool pauseOnBackground_ = false;
    Ref<AdOverlay> overlay_;  // frame loop only
    std::thread thread_;
};

// Runs work on the frame loop of one App (at the end of its next frame, step 9), from any thread:
// the ad network's own way back to the game.
class FrameLoopExecutor {
public:
    // The running App's loop (frame loop only).
    FrameLoopExecutor();
    explicit FrameLoopExecutor(App& app) : app_(&app) {}
    void Run(std::function<void()> fn) const;

private:
    App* app_;
};

}  // namespace engine::ads
