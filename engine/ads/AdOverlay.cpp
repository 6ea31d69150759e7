/*
 * Builds the banner strip and the full-screen panel as UI objects and drives them from the state
 * of the ads. Open marks an ad as showing and starts its countdown, Update runs it down and then
 * reveals the close button or records the reward, and Close uses the ad up and queues its last
 * events on the network's thread. A non-null open_ means that a full-screen ad is up. Ad status is
 * shared with the network's thread, so it is touched only under the network's mutex, which is held
 * briefly and never across a call to Fire.
 */
#include "engine/ads/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ads {

using Status = detail::AdCore::Status;
using ui::RectTransform;
using UiImage = ui::Image;

namespace {

const Color kBackdrop{0.04f, 0.05f, 0.07f, 1.0f};
const Color kStrip = Color::FromBytes(0x1A, 0x1D, 0x22);
const Color kCreative = Color::FromBytes(0x24, 0x5B, 0x9E);
const Color kBadge = Color::FromBytes(0xF2, 0xC1, 0x2E);
const Color kButton = Color::FromBytes(0x3A, 0x43, 0x50);
const Color kMuted = Color::FromBytes(0xB8, 0xC0, 0xCC);
const Color kReward = Color::FromBytes(0x7C, 0xE0, 0x8A);

// Built on the first call and then shared by the rounded boxes, which differ only in the color set
// on their image.
const std::shared_ptr<Sprite>& Rounded() {
    static const std::shared_ptr<Sprite> s = MakeRoundedSprite(28.0f, Color{});
    return s;
}

// Base of Box and Label: it makes the child object and its RectTransform before a graphic is
// added.
RectTransform* Rect(const std::string& name, GameObject* parent, Vector2 size, Vector2 pos = {0, 0}) {
    auto* go = GameObject::Create(name, &parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

UiImage* Box(const std::string& name, GameObject* parent, Vector2 size, Vector2 pos, Color color, bool rounded) {
    auto* img = Rect(name, parent, size, pos)->gameObject().AddComponent<UiImage>();
    if (rounded) {
        img->sprite = Rounded();
        img->type = UiImage::Type::Sliced;
    }
    img->color = color;
    return img;
}

ui::Text* Label(const std::string& name, GameObject* parent, const std::string& text, int size, bool bold,
                Vector2 rect, Vector2 pos, Color color = Color{}) {
    auto* t = Rect(name, parent, rect, pos)->gameObject().AddComponent<ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = bold;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    // Labels let touches through; the "Close" text covers its whole button and would otherwise lie
    // in the way.
    t->raycastTarget = false;
    return t;
}

// Pins a rectangle to a corner of its parent: anchor and pivot (x, y), inset by `offset`.
void Pin(RectTransform* rt, Vector2 corner, Vector2 offset) {
    // With anchor and pivot on the same corner, the offset is the gap between the two corners: {1,
    // 1} with {-48, -48} puts the top right corner 48 units in from both edges.
    rt->anchorMin = rt->anchorMax = corner;
    rt->pivot = corner;
    rt->SetAnchoredPosition(offset);
}

// Rounds up, so 2.1 reads "3" and 0.2 still reads "1"; zero is not shown while time remains.
std::string Seconds(float remaining) { return std::to_string(static_cast<int>(std::ceil(remaining))); }

}  // namespace

// Only looks things up: without an App, a network or an overlay the answer is null and nothing is
// created.
AdOverlay* AdOverlay::Find() {
    App* app = App::Current();
    AdNetwork* network = app ? app->FindService<AdNetwork>() : nullptr;
    return network ? network->FindOverlay() : nullptr;
}

AdOverlay* AdOverlay::Create() {
    AdOverlay* overlay = nullptr;
    // Instantiate hands back the root object, so the component is passed out through the captured
    // pointer.
    GameObject* root = Instantiate([&overlay]() -> GameObject* {
        auto* go = GameObject::Create("AdOverlay");
        go->AddComponent<RectTransform>();
        go->AddComponent<ui::Canvas>()->sortingOrder = kSortingOrder;
        overlay = go->AddComponent<AdOverlay>();
        overlay->Build();
        return go;
    });
    DontDestroyOnLoad(root);
    return overlay;
}

// Builds both panels once and leaves them inactive; Update turns on the banner, ShowPanel the
// full-screen part.
void AdOverlay::Build() {
    GameObject* go = &gameObject();

    // Banner: a strip along the bottom with the ad mark.
    auto* strip = Box("Banner", go, {0, kBannerHeight}, {0, 0}, kStrip, false);
    auto* srt = strip->GetComponent<RectTransform>();
    // Anchors at both lower corners stretch the strip across its parent, which is why its own
    // width is 0. The pivot on the lower edge makes it grow upward.
    srt->anchorMin = {0, 0};
    srt->anchorMax = {1, 0};
    srt->pivot = {0.5f, 0};
    srt->SetAnchoredPosition({0, 0});
    GameObject* bannerGo = &strip->gameObject();
    auto* bannerCanvas = bannerGo->AddComponent<ui::Canvas>();
    // Without its own sorting the strip would be drawn at the root canvas's order of 30000, above
    // the popups.
    bannerCanvas->overrideSorting = true;
    bannerCanvas->sortingOrder = kBannerSortingOrder;
    auto* badge = Box("Mark", bannerGo, {96, 56}, {0, 0}, kBadge, true);
    Pin(badge->GetComponent<RectTransform>(), {0, 0.5f}, {32, 0});
    Label("Text", &badge->gameObject(), "Ad", 34, true, {96, 56}, {0, 0}, kStrip);
    Label("Line", bannerGo, "Test Ad  \xC2\xB7  banner", 40, false, {800, kBannerHeight}, {40, 0}, kMuted);
    bannerGo->SetActive(false);
    banner_ = bannerGo;

    // Full screen: backdrop (takes every touch), the creative, countdown, close, reward line.
    auto* back = Box("FullScreen", go, {0, 0}, {0, 0}, kBackdrop, false);
    back->GetComponent<RectTransform>()->Stretch();
    GameObject* full = &back->gameObject();
    auto* creative = Box("Creative", full, {900, 1200}, {0, 40}, kCreative, true);
    GameObject* cgo = &creative->gameObject();
    Label("Title", cgo, "Test Ad", 120, true, {860, 200}, {0, 120});
    // Left empty here, like the countdown and the reward line; ShowPanel fills them for each ad.
    kind_ = Label("Kind", cgo, "", 56, false, {860, 100}, {0, -40}, kMuted);
    auto* mark = Box("Mark", full, {120, 70}, {0, 0}, kBadge, true);
    Pin(mark->GetComponent<RectTransform>(), {0, 1}, {48, -64});
    Label("Text", &mark->gameObject(), "Ad", 40, true, {120, 70}, {0, 0}, kStrip);
    auto* countdown = Label("Countdown", full, "", 44, true, {520, 90}, {0, 0}, kMuted);
    Pin(countdown->GetComponent<RectTransform>(), {0.5f, 1}, {0, -54});
    countdown_ = countdown;

    auto* closeRt = Rect("Close", full, {240, 110});
    Pin(closeRt, {1, 1}, {-48, -48});
    auto* closeImg = closeRt->gameObject().AddComponent<UiImage>();
    closeImg->sprite = Rounded();
    closeImg->type = UiImage::Type::Sliced;
    closeImg->color = kButton;
    auto* close = closeRt->gameObject().AddComponent<ui::Button>();
    Label("Text", &closeRt->gameObject(), "Close", 44, true, {240, 110}, {0, 0});
    // The button takes the same path as a direct call of Close.
    close->onClick.AddListener([this] { Close(); });
    close_ = close;

    auto* line = Label("RewardLine", full, "", 50, true, {1000, 120}, {0, 0}, kReward);
    Pin(line->GetComponent<RectTransform>(), {0.5f, 0}, {0, 110});
    rewardLine_ = line;
    full->SetActive(false);
    fullScreen_ = full;
}

// The caller must have checked that the ad is loaded; only a second open ad is refused here. A
// refused ad keeps its status.
bool AdOverlay::Open(const std::shared_ptr<detail::AdCore>& ad) {
    if (open_) {
        Log::Info(std::string("ad network: a full-screen ad is already open; this ") +
                  (ad->format == AdFormat::Interstitial ? "interstitial" : "rewarded video") + " is not shown");
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(ad->network->mutex());
        // From here on IsLoaded is false and Load ignores the ad until it is closed.
        ad->status = Status::Showing;
    }
    open_ = ad;
    rewardEarned_ = false;
    // Every format but Interstitial counts as a rewarded video: 5 seconds against 3.
    remaining_ = ad->format == AdFormat::Interstitial ? kInterstitialSeconds : kVideoSeconds;
    ShowPanel();
    return true;
}

// Needs open_ and remaining_ set first. A fresh interstitial reads "Close in 3", a video "Reward
// in 5".
void AdOverlay::ShowPanel() {
    const bool rewarded = open_->format != AdFormat::Interstitial;
    if (kind_) kind_->text = rewarded ? "Rewarded video" : "Interstitial";
    if (countdown_) countdown_->text = (rewarded ? "Reward in " : "Close in ") + Seconds(remaining_);
    if (rewardLine_) rewardLine_->text = rewarded ? "Watch to the end to earn your reward" : "";
    // A video can be closed at any time, at the cost of its reward; an interstitial gets its
    // button when the countdown ends.
    if (close_) close_->gameObject().SetActive(rewarded);
    if (fullScreen_) fullScreen_->SetActive(true);
}

void AdOverlay::SetBanner(const std::shared_ptr<detail::AdCore>& ad) {
    bannerAd_ = ad;
    // Applies the change at once instead of on the next frame.
    Update();
}

// Does nothing when no ad is open, so a repeated call sends no second closed event.
void AdOverlay::Close() {
    if (!open_) return;
    // The local pointer keeps the ad alive after the overlay has let go of it.
    std::shared_ptr<detail::AdCore> ad = std::move(open_);
    open_.reset();
    {
        std::lock_guard<std::mutex> lock(ad->network->mutex());
        ad->status = Status::Spent;
    }
    if (fullScreen_) fullScreen_->SetActive(false);
    // Copied because the event runs later on another thread, when the member has already been
    // reset for the next ad.
    const bool rewarded = rewardEarned_;
    rewardEarned_ = false;
    ad->network->Fire(ad, [rewarded](const AdEvents& e) {
        // Both calls share one job, so the reward comes before closed with nothing in between. A
        // video closed early reports closed alone.
        if (rewarded && e.earnedReward) e.earnedReward(Reward{"Reward", 1.0});
        if (e.closed) e.closed();
    });
}

bool AdOverlay::bannerShown() const { return banner_ && banner_->activeSelf(); }
bool AdOverlay::interstitialShown() const { return open_ && open_->format == AdFormat::Interstitial; }
bool AdOverlay::rewardedShown() const { return open_ && open_->format != AdFormat::Interstitial; }
// Null without an open ad; during an interstitial's countdown it returns the button although its
// object is inactive.
ui::Button* AdOverlay::closeButton() const { return open_ ? close_.Get() : nullptr; }

void AdOverlay::Update() {
    bool bannerOn = false;
    if (bannerAd_) {
        std::lock_guard<std::mutex> lock(bannerAd_->network->mutex());
        // Loading a banner again while it is shown takes it out of Loaded, so the strip disappears
        // until the new answer succeeds.
        bannerOn = bannerAd_->visible && !bannerAd_->destroyed && bannerAd_->status == Status::Loaded;
    }
    if (banner_ && banner_->activeSelf() != bannerOn) banner_->SetActive(bannerOn);

    // Once the countdown has reached zero this returns early, so the ending below runs once per
    // ad.
    if (!open_ || remaining_ <= 0.0f) return;
    // Unscaled time keeps the countdown going while the game's time scale is zero.
    remaining_ -= Time::unscaledDeltaTime();
    const bool rewarded = open_->format != AdFormat::Interstitial;
    // With 2.3 seconds left the label reads 3 and next changes at 2.0, so the wake is requested
    // within 0.3 seconds.
    if (remaining_ > 0.0f) {
        if (countdown_) countdown_->text = (rewarded ? "Reward in " : "Close in ") + Seconds(remaining_);
        // A resting window loop wakes for the next tick of the countdown.
        if (App* app = App::Current()) app->WakeWithin(remaining_ - (std::ceil(remaining_) - 1.0f));
        return;
    }
    if (countdown_) countdown_->text = "";
    // The interstitial stays up after its countdown; it only becomes closable.
    if (!rewarded) {
        if (close_) close_->gameObject().SetActive(true);
        return;
    }
    if (rewardEarned_) return;
    // Only recorded here; Close sends the event.
    rewardEarned_ = true;
    if (rewardLine_) rewardLine_->text = "Reward earned";
}

}  // namespace engine::ads
