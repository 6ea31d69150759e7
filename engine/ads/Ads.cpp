/*
 * Gives the game its ad objects, each a thin owner of a shared AdCore that passes loads and events
 * to the network and showing to the overlay. The full-screen formats share ShowFullScreen, which
 * checks the ad, opens it and queues the opening or failure event. Queued jobs hold the core too,
 * so it can outlive its owner; the destroyed flag set on the way out keeps its events from being
 * delivered.
 */
#include "engine/ads/Ads.h"

#include "engine/ads/AdOverlay.h"
#include "engine/core/Log.h"

namespace engine::ads {

using Status = detail::AdCore::Status;

namespace {

// Replaces the whole set: a handler left empty in the new one is no longer called.
void Bind(const std::shared_ptr<detail::AdCore>& ad, AdEvents events) {
    std::lock_guard<std::mutex> lock(ad->network->mutex());
    ad->events = std::move(events);
}

bool Loaded(const std::shared_ptr<detail::AdCore>& ad) {
    std::lock_guard<std::mutex> lock(ad->network->mutex());
    return !ad->destroyed && ad->status == Status::Loaded;
}

void MarkDestroyed(const std::shared_ptr<detail::AdCore>& ad) {
    if (ad) ad->network->Destroy(ad);
}

// Queued rather than called, so the handler runs on the network's thread and not inside Show.
void FailToShow(const std::shared_ptr<detail::AdCore>& ad, std::string message) {
    ad->network->Fire(ad, [error = AdError{std::move(message)}](const AdEvents& e) {
        if (e.failedToShow) e.failedToShow(error);
    });
}

// Shows a full-screen ad on the overlay when it is loaded and nothing else is open.
void ShowFullScreen(const std::shared_ptr<detail::AdCore>& ad) {
    const bool rewarded = ad->format != AdFormat::Interstitial;
    // Read before the lock below, because config() takes the same mutex, which is not recursive.
    const bool failMode = ad->network->config().failure == FailureMode::Show;
    bool ready = false;
    {
        std::lock_guard<std::mutex> lock(ad->network->mutex());
        if (ad->destroyed) return;
        ready = ad->status == Status::Loaded;
        if (ready && failMode) ad->status = Status::Spent;  // a failed show uses the ad up
    }
    if (!ready) {
        // The status is left as it was, so a load in progress carries on. An interstitial gives no
        // event.
        if (rewarded) FailToShow(ad, "The ad is not ready.");
        return;
    }
    if (failMode) {
        Log::Warning("ad network: the ad failed to show (failure mode \"show\")");
        if (rewarded) FailToShow(ad, "The ad failed to show.");
        return;
    }
    // Open locks the mutex itself, so it must be free here. After a refusal the ad is still loaded
    // and can be shown later.
    if (!ad->network->Overlay().Open(ad)) {
        if (rewarded) FailToShow(ad, "Another full-screen ad is already showing.");
        return;
    }
    // Queued after the panel is up and before the player can close it, so opening is delivered
    // ahead of closed.
    ad->network->Fire(ad, [](const AdEvents& e) {
        if (e.opening) e.opening();
    });
}

}  // namespace

// --- BannerView ---

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : core_(AdNetwork::Current().MakeAd(AdFormat::Banner, std::move(unitId))), size_(size), position_(position) {}

BannerView::~BannerView() { Destroy(); }

void BannerView::SetEvents(AdEvents events) { Bind(core_, std::move(events)); }
void BannerView::LoadAd(const AdRequest&) { core_->network->Load(core_); }
const std::string& BannerView::unitId() const { return core_->unitId; }

// May come before the load has finished: the wish is remembered and the strip appears once the ad
// is loaded.
void BannerView::Show() {
    {
        std::lock_guard<std::mutex> lock(core_->network->mutex());
        if (core_->destroyed) return;
        core_->visible = true;
    }
    // Outside the lock, since SetBanner runs Update, which locks the same mutex.
    core_->network->Overlay().SetBanner(core_);
}

void BannerView::Hide() {
    std::lock_guard<std::mutex> lock(core_->network->mutex());
    // The overlay keeps the banner and turns the strip off at its next Update.
    core_->visible = false;
}

// Can run twice, by hand and from the destructor. FindOverlay is used so that destroying does not
// create an overlay.
void BannerView::Destroy() {
    MarkDestroyed(core_);
    if (AdOverlay* overlay = core_->network->FindOverlay()) overlay->SetBanner(nullptr);
}

// --- InterstitialAd, RewardedAd ---

FullScreenAd::FullScreenAd(AdFormat format, std::string unitId)
    : core_(AdNetwork::Current().MakeAd(format, std::move(unitId))) {}
FullScreenAd::~FullScreenAd() { Destroy(); }
void FullScreenAd::SetEvents(AdEvents events) { Bind(core_, std::move(events)); }
void FullScreenAd::LoadAd(const AdRequest&) { core_->network->Load(core_); }
bool FullScreenAd::IsLoaded() const { return Loaded(core_); }
void FullScreenAd::Show() { ShowFullScreen(core_); }
void FullScreenAd::Destroy() { MarkDestroyed(core_); }
const std::string& FullScreenAd::unitId() const { return core_->unitId; }

// --- RewardedInterstitialAd ---

void RewardedInterstitialAd::Load(const std::string& unitId, const AdRequest&, LoadCallback done) {
    AdNetwork& network = AdNetwork::Current();
    auto core = network.MakeAd(AdFormat::RewardedInterstitial, unitId);
    auto shared = std::make_shared<LoadCallback>(std::move(done));
    // The core owns this handler, so a strong pointer back to it would keep both alive forever.
    // The job delivering the event holds the core, so the lock succeeds then.
    core->events.loaded = [weak = std::weak_ptr<detail::AdCore>(core), shared] {
        auto ad = weak.lock();
        if (ad && *shared) (*shared)(std::make_shared<RewardedInterstitialAd>(ad), nullptr);
    };
    // The error pointer is valid only during the call; a callback that needs it later must copy
    // the error.
    core->events.failedToLoad = [shared](const AdError& error) {
        if (*shared) (*shared)(nullptr, &error);
    };
    network.Load(core);
}

RewardedInterstitialAd::~RewardedInterstitialAd() { MarkDestroyed(core_); }

void RewardedInterstitialAd::SetEvents(AdEvents events) {
    std::lock_guard<std::mutex> lock(core_->network->mutex());
    // The reward handler belongs to Show, so it is carried over and one passed in `events` is
    // discarded.
    auto reward = std::move(core_->events.earnedReward);
    core_->events = std::move(events);
    core_->events.earnedReward = std::move(reward);
}

void RewardedInterstitialAd::Show(std::function<void(const Reward&)> onReward) {
    {
        std::lock_guard<std::mutex> lock(core_->network->mutex());
        // Stored before showing, so it is in place when the closing ad reports its reward.
        core_->events.earnedReward = std::move(onReward);
    }
    ShowFullScreen(core_);
}

const std::string& RewardedInterstitialAd::unitId() const { return core_->unitId; }

}  // namespace engine::ads
