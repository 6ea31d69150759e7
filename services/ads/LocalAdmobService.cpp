/*
 * Draws placeholder ads and logs event lines like those of the real ones. The service forwards
 * each request to one overlay, made at Initalize, whose three panels start hidden and are switched
 * on and off. ShowRewarded stores the action and starts a countdown, Update runs it down,
 * EarnReward starts the action after a delay, and CloseRewarded clears what is left. A full-screen
 * ad counts as not loaded from its show until its close.
 */
#include "services/ads/LocalAdmobService.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "toolkit/ui/UiKit.h"

namespace CoreGame {

using namespace engine;
using namespace engine::ui;

namespace {

constexpr int kOverlayOrder = 30000;  // above every screen and popup
const Color kAdBackdrop{0.04f, 0.05f, 0.07f, 0.97f};
const Color kBannerFill = Color::FromBytes(0x1A, 0x1D, 0x22);
constexpr Vector2 kCentre{0.5f, 0.5f};

// A full-screen placeholder: backdrop, "Ad" mark, a line of text and a close button top-right.
GameObject* MakeFullScreenAd(const std::string& name, GameObject* parent, const std::string& line, Text** status,
                             Button** close) {
    GameObject* go = &uikit::Backdrop(parent, name, kAdBackdrop)->gameObject();
    uikit::Label(go, "Mark", "Ad", 160, true, kCentre, {0, 160}, {600, 220});
    *status = uikit::Label(go, "Status", line, uikit::kBodySize, false, kCentre, {0, -40}, {900, 120}, uikit::kMutedText);
    *close = uikit::RoundButton(go, "Close", "Close", uikit::kButtonTextSize, uikit::kSecondary, kCentre, {0, 0},
                                {240, 110}, nullptr);
    // The button is made at the centre and then moved to the top-right corner. With anchors and
    // pivot at {1, 1}, the position {-48, -48} leaves a gap of 48 to both edges; the position is
    // set last because it is measured from the anchors.
    auto* rt = (*close)->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1, 1};
    rt->pivot = {1, 1};
    rt->SetAnchoredPosition({-48, -48});
    go->SetActive(false);
    return go;
}

}  // namespace

AdPlaceholderOverlay* AdPlaceholderOverlay::Create() {
    // The builder fills this in by reference, because Instantiate returns the root object and not
    // the component.
    AdPlaceholderOverlay* overlay = nullptr;
    GameObject* root = Instantiate([&overlay]() -> GameObject* {
        auto* go = GameObject::Create("AdPlaceholder");
        go->AddComponent<RectTransform>();
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = kOverlayOrder;
        overlay = go->AddComponent<AdPlaceholderOverlay>();

        auto* banner = uikit::Place(GameObject::Create("Banner", &go->transform()), kCentre, {0, 0}, {0, kBannerHeight});
        // The anchors run from {0, 0} to {1, 0}, which stretches the strip along the bottom edge,
        // and the pivot at its foot makes it rise from there.
        banner->anchorMin = {0, 0};
        banner->anchorMax = {1, 0};
        banner->pivot = {0.5f, 0};
        banner->SetAnchoredPosition({0, 0});
        banner->gameObject().AddComponent<engine::ui::Image>()->color = kBannerFill;
        uikit::Label(&banner->gameObject(), "Text", "Ad  \xC2\xB7  banner placeholder", 36, false, kCentre, {0, 0},
                     {1000, kBannerHeight}, uikit::kMutedText);
        banner->gameObject().SetActive(false);
        overlay->banner_ = &banner->gameObject();

        Text* status = nullptr;
        Button* close = nullptr;
        // The interstitial's text does not change after this, so its status pointer is not kept.
        // The second call below overwrites both locals, so the listeners capture the overlay and
        // not them.
        overlay->interstitial_ = MakeFullScreenAd("Interstitial", go, "Interstitial placeholder", &status, &close);
        overlay->interstitialClose_ = close;
        close->onClick.AddListener([overlay] { overlay->CloseInterstitial(); });

        overlay->rewarded_ = MakeFullScreenAd("Rewarded", go, "", &status, &close);
        overlay->rewardedClose_ = close;
        overlay->rewardedStatus_ = status;
        close->onClick.AddListener([overlay] { overlay->CloseRewarded(); });
        return go;
    });
    DontDestroyOnLoad(root);
    return overlay;
}

bool AdPlaceholderOverlay::bannerShown() const { return banner_ && banner_->activeSelf(); }
bool AdPlaceholderOverlay::interstitialShown() const { return interstitial_ && interstitial_->activeSelf(); }
bool AdPlaceholderOverlay::rewardedShown() const { return rewarded_ && rewarded_->activeSelf(); }

void AdPlaceholderOverlay::ShowBanner(bool show) {
    if (banner_) banner_->SetActive(show);
}

void AdPlaceholderOverlay::ShowInterstitial() {
    // The flag is false while the panel is up, so a second request in that time only logs.
    if (!interstitialLoaded_) {
        Log::Info("Interstitial ad is not ready yet");
        return;
    }
    interstitialLoaded_ = false;
    Log::Info("HandleAdOpened event received");
    interstitial_->SetActive(true);
}

void AdPlaceholderOverlay::CloseInterstitial() {
    // Without this test a stray call would log a close for an ad that was not shown.
    if (!interstitialShown()) return;
    interstitial_->SetActive(false);
    Log::Info("HandleAdClosed event received");
    interstitialLoaded_ = true;  // the next one is requested, and loads, at once
    Log::Info("HandleAdLoaded event received");
}

void AdPlaceholderOverlay::ShowRewarded(std::function<void()> callback) {
    callback_ = std::move(callback);  // each request replaces the waiting action
    // A request made while the panel is up changes only the action and does not restart the
    // countdown. Before the reward the new action is the one that runs; after it, the new action
    // waits until the close drops it.
    if (rewardedShown()) return;
    rewardLoaded_ = false;
    rewardPending_ = true;
    countdown_ = kRewardCountdown;
    Log::Info("HandleRewardedAdOpening event received");
    if (rewardedStatus_) rewardedStatus_->text = "Reward in " + std::to_string(static_cast<int>(kRewardCountdown));
    rewarded_->SetActive(true);
}

void AdPlaceholderOverlay::Update() {
    // After the reward the panel stays up until it is closed, and the cleared rewardPending_ stops
    // the countdown from running on.
    if (!rewardedShown() || !rewardPending_) return;
    // Unscaled time keeps the countdown going when the game's time scale is changed or zero. The
    // delay in EarnReward is in game time instead.
    countdown_ -= Time::unscaledDeltaTime();
    if (countdown_ <= 0.0f) {
        // Cleared before the reward is given, so that one showing rewards once.
        rewardPending_ = false;
        if (rewardedStatus_) rewardedStatus_->text = "Reward earned";
        EarnReward();
        return;
    }
    // Adding 1 to the truncated value rounds up: 2.4 seconds left shows 3 and 0.4 shows 1. Zero is
    // not shown, because the branch above has taken over by then.
    if (rewardedStatus_) rewardedStatus_->text = "Reward in " + std::to_string(static_cast<int>(countdown_) + 1);
}

void AdPlaceholderOverlay::EarnReward() {
    Log::Info("HandleRewardedAdRewarded event received for 1 Reward");
    if (!callback_) {
        Log::Info("[asmo.keld] callback video is null");
        return;
    }
    // The action is taken out before the delay, so closing the panel right after the reward does
    // not cancel it.
    std::function<void()> action = std::move(callback_);
    callback_ = nullptr;
    // The action is a parameter and not a capture on purpose. A parameter lives in the coroutine's
    // frame, while a capture would live in the lambda object, which is gone when EarnReward
    // returns and the routine is still waiting.
    auto run = [](std::function<void()> act) -> Routine {
        co_await Seconds{kRewardDelay};
        act();
        Log::Info("[asmo.keld] run call back");
    };
    // The routine belongs to the overlay component, not to the rewarded panel that CloseRewarded
    // hides.
    StartCoroutine(run(std::move(action)));
}

void AdPlaceholderOverlay::CloseRewarded() {
    if (!rewardedShown()) return;
    rewarded_->SetActive(false);
    callback_ = nullptr;  // closed before the reward: nothing runs, and the next video starts clean
    rewardPending_ = false;
    Log::Info("HandleRewardedAdClosed event received");
    rewardLoaded_ = true;
    Log::Info("HandleRewardedAdLoaded event received");
}

LocalAdmobService::~LocalAdmobService() {
    // The overlay is kept across scene loads, so the service has to remove it itself.
    if (overlay_) Destroy(&overlay_->gameObject());
}

void LocalAdmobService::Initalize() {
    Log::Info(" jorv.keld Initalize AdmobService ");
    // A repeated call keeps the existing overlay and its state; only the log line is written
    // again.
    if (!overlay_) overlay_ = AdPlaceholderOverlay::Create();
}

void LocalAdmobService::ShowBannerAd() {
    if (overlay_) overlay_->ShowBanner(true);
}

void LocalAdmobService::HideBanner() {
    if (overlay_) overlay_->ShowBanner(false);
}

void LocalAdmobService::ShowInterstitialAd() {
    if (overlay_) overlay_->ShowInterstitial();
}

void LocalAdmobService::ShowRewardedAd(std::function<void()> callback) {
    // Before Initalize the callback is discarded without being run.
    if (overlay_) overlay_->ShowRewarded(std::move(callback));
}

bool LocalAdmobService::IsRewardLoad() const { return overlay_ && overlay_->rewardLoaded(); }
bool LocalAdmobService::IsInterstitialLoad() const { return overlay_ && overlay_->interstitialLoaded(); }

}  // namespace CoreGame
