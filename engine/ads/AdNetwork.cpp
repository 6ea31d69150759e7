/*
 * Runs the network on one worker thread that takes timed jobs from a priority queue: the start,
 * the load answers and the ad events are all such jobs. Initialize launches the thread; a load
 * goes through Schedule to FinishLoad, which decides the outcome and passes it to Fire, which
 * queues the callback as a further job. One mutex guards the queue, the configuration and the ads'
 * status, and it is released while a callback runs, so handlers can call back into the network.
 * Jobs queued before Initialize wait until the thread exists.
 */
#include "engine/ads/AdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/AdOverlay.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"

namespace engine::ads {

using Status = detail::AdCore::Status;

// These words are also the accepted values of "ads_failure_mode", since FromSettings compares
// against them; changing one changes what the settings accept.
std::string_view ToString(FailureMode mode) {
    switch (mode) {
        case FailureMode::Load: return "load";
        case FailureMode::Show: return "show";
        case FailureMode::Start: return "start";
        case FailureMode::None: break;
    }
    return "none";
}

NetworkConfig NetworkConfig::FromSettings(const Settings& settings) {
    NetworkConfig c;
    // The field's own default is the fallback, so an absent setting passes the check without an
    // alert. A value of 1.5 fails it and leaves fillRate at 1.
    const double fill = settings.GetFloat("ads_fill_rate", c.fillRate);
    if (std::isfinite(fill) && fill >= 0.0 && fill <= 1.0) c.fillRate = fill;
    else Log::Alert("ads_fill_rate must lie in 0..1; using 1");
    const double delay = settings.GetFloat("ads_load_delay_seconds", c.loadDelaySeconds);
    if (std::isfinite(delay) && delay >= 0.0 && delay <= 600.0) c.loadDelaySeconds = delay;
    else Log::Alert("ads_load_delay_seconds must lie in 0..600; using 0.5");
    const std::string mode = settings.GetString("ads_failure_mode", "none");
    bool known = false;
    // Matching is exact, including case: "show" is found, "Show" is not and leaves the mode at
    // None.
    for (FailureMode m : {FailureMode::None, FailureMode::Load, FailureMode::Show, FailureMode::Start})
        if (mode == ToString(m)) {
            c.failure = m;
            known = true;
        }
    if (!known) Log::Alert("ads_failure_mode \"" + mode + "\" is unknown; using none");
    return c;
}

AdNetwork::AdNetwork() : random_(std::random_device{}()) {}

// The flag is set under the mutex so the worker cannot miss it between testing it and going to
// sleep. The join comes after unlocking, because Run must take the mutex again to leave its loop.
// Without an Initialize there is no thread to join.
AdNetwork::~AdNetwork() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

AdNetwork& AdNetwork::Current() { return App::Current()->Service<AdNetwork>(); }

AdOverlay& AdNetwork::Overlay() {
    if (AdOverlay* o = overlay_.Get()) return *o;
    AdOverlay* made = AdOverlay::Create();
    overlay_ = made;
    return *made;
}

AdOverlay* AdNetwork::FindOverlay() const { return overlay_.Get(); }

NetworkConfig AdNetwork::config() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return config_;
}

void AdNetwork::SetConfig(const NetworkConfig& config) {
    std::lock_guard<std::mutex> lock(mutex_);
    config_ = config;
}

// Only the first call reads the settings and starts the thread. Later calls still queue their own
// callback, with the delay and failure mode now in force.
void AdNetwork::Initialize(std::function<void(const InitializationStatus&)> onStart) {
    NetworkConfig config;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!initializing_) {
            initializing_ = true;
            config_ = NetworkConfig::FromSettings(Settings::Current());
            thread_ = std::thread([this] { Run(); });
        }
        config = config_;
    }
    // Leaving here keeps started_ false, so later loads are answered with the "has not started"
    // error.
    if (config.failure == FailureMode::Start) return;  // the start callback never comes
    Schedule(config.loadDelaySeconds, [this, onStart = std::move(onStart)] {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            started_ = true;
        }
        if (onStart) onStart(InitializationStatus{});
    });
}

// The fields are filled without the mutex because no other thread can know the new ad yet.
std::shared_ptr<detail::AdCore> AdNetwork::MakeAd(AdFormat format, std::string unitId) {
    Overlay();  // the first ad brings the overlay that will draw it
    auto ad = std::make_shared<detail::AdCore>();
    ad->network = this;
    ad->format = format;
    ad->unitId = std::move(unitId);
    return ad;
}

// Each call takes a new loadSeq, which cancels an answer still pending: after two quick calls the
// job with 1 finds 2 in the ad and gives up, so one answer arrives. An ad that is showing or
// destroyed is left alone, without an event.
void AdNetwork::Load(const std::shared_ptr<detail::AdCore>& ad) {
    std::uint64_t seq = 0;
    double delay = 0.0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (ad->destroyed || ad->status == Status::Showing) return;
        ad->status = Status::Loading;
        seq = ++ad->loadSeq;
        delay = config_.loadDelaySeconds;
    }
    Schedule(delay, [this, ad, seq] { FinishLoad(ad, seq); });
}

void AdNetwork::FinishLoad(const std::shared_ptr<detail::AdCore>& ad, std::uint64_t seq) {
    std::string failure;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (ad->destroyed || ad->loadSeq != seq || ad->status != Status::Loading) return;
        std::bernoulli_distribution fills(config_.fillRate);
        // The order ranks the causes: not started, then forced failure, then chance. With fillRate
        // 0.25 about one load in four succeeds.
        if (!started_) failure = "Internal error: the ad network has not started.";
        else if (config_.failure == FailureMode::Load) failure = "Network error: the request could not be sent.";
        else if (!fills(random_)) failure = "No fill.";
        ad->status = failure.empty() ? Status::Loaded : Status::Failed;
    }
    if (failure.empty()) {
        Fire(ad, [](const AdEvents& e) {
            if (e.loaded) e.loaded();
        });
    } else {
        Fire(ad, [error = AdError{failure}](const AdEvents& e) {
            if (e.failedToLoad) e.failedToLoad(error);
        });
    }
}

// The handlers are copied when the event is delivered, not when it is queued, so a set bound in
// between is the one called.
void AdNetwork::Fire(const std::shared_ptr<detail::AdCore>& ad, std::function<void(const AdEvents&)> call) {
    Schedule(0.0, [this, ad, call = std::move(call)] {
        AdEvents events;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (ad->destroyed) return;
            events = ad->events;
            // Set under the same lock as the destroyed check, so Destroy either prevents this
            // event or sees it running and waits.
            delivering_ = ad.get();
        }
        call(events);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            delivering_ = nullptr;
        }
        delivered_.notify_all();
    });
}

void AdNetwork::Destroy(const std::shared_ptr<detail::AdCore>& ad) {
    std::unique_lock<std::mutex> lock(mutex_);
    ad->destroyed = true;
    ad->visible = false;
    // An ad dropped from inside its own event must not wait for itself.
    if (std::this_thread::get_id() == thread_.get_id()) return;
    // Waiting releases the mutex, which the worker needs to clear delivering_. Another ad's event
    // does not hold this up.
    delivered_.wait(lock, [&] { return delivering_ != ad.get(); });
}

void AdNetwork::Schedule(double delaySeconds, std::function<void()> fn) {
    const auto due = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        // The sequence number breaks ties, so jobs due at the same instant run in the order they
        // were queued.
        jobs_.push(Job{due, nextSeq_++, std::move(fn)});
    }
    wake_.notify_all();
}

void AdNetwork::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto due = jobs_.top().due;
        if (std::chrono::steady_clock::now() < due) {
            // A new job also ends this wait, and the loop then looks at the top again: an event
            // with no delay runs ahead of a load due in half a second.
            wake_.wait_until(lock, due);
            continue;
        }
        // top() gives only const access. Moving fn out leaves due and seq, which order the heap,
        // untouched for the pop.
        std::function<void()> fn = std::move(const_cast<Job&>(jobs_.top()).fn);
        jobs_.pop();
        // Jobs lock the mutex themselves, so running one with it held would deadlock.
        lock.unlock();
        fn();
        lock.lock();
    }
}

FrameLoopExecutor::FrameLoopExecutor() : app_(App::Current()) {}

// Without an App at construction the work is dropped.
void FrameLoopExecutor::Run(std::function<void()> fn) const {
    if (app_) app_->Post(std::move(fn));
}

}  // namespace engine::ads
