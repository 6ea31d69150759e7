#pragma once

// What a player sees of the network's ads: the banner strip along the bottom, under popups, and,
// drawn over everything, the full-screen interstitial and rewarded video with their countdown,
// close button and, for the video, the reward line. One full-screen ad at a time. Lives on its own object, kept
// across scene loads; made on first use. A video's reward is earned when its countdown runs out
// and reported when the player closes it, just before its closed event, so what the reward does
// in the game happens in view rather than under the video.

#include <memory>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine::ads {

class AdOverlay : public engine::Cloneable<AdOverlay> {
public:
    static constexpr int kSortingOrder = 30000;         // full-screen ads: above every screen and popup
    // The banner lies among the game's canvases: over the screens (orders up to 20), under the
    // popups (30 and up), whose dimmers darken it as they darken the screen.
    static constexpr int kBannerSortingOrder = 25;
    static constexpr float kBannerHeight = 150.0f;      // reference pixels (a 50 dp smart banner)
    static constexpr float kInterstitialSeconds = 3.0f;  // real seconds before it can be closed
    static constexpr float kVideoSeconds = 5.0f;         // real seconds of video before the reward

    // The overlay of the running App's ad network, or null when it has made none (frame loop only).
    static AdOverlay* Find();
    // A new overlay, kept across scene loads; the network makes it with its first ad.
    static AdOverlay* Create();

    // Opens a full-screen ad (interstitial or rewarded video). False when another one is open:
    // then nothing is shown and the refusal is logged.
    bool Open(const std::shared_ptr<detail::AdCore>& ad);
    // The banner drawn while it is shown and loaded (null: none).
    void SetBanner(const std::shared_ptr<detail::AdCore>& ad);

    // Closes the open full-screen ad as its close button does (tests; no countdown wait).
    void Close();

    bool bannerShown() const;
    bool interstitialShown() const;
    bool rewardedShown() const;
    bool fullScreenOpen() const { return static_cast<bool>(open_); }
    // The close button of the open full-screen ad (hidden during an interstitial's countdown).
    engine::ui::Button* closeButton() const;
    engine::ui::Text* countdownText() const { return countdown_.Get(); }
    engine::ui::Text* rewardLine() const { return rewardLine_.Get(); }
    // Whether the open video has run to its end: closing it now reports the reward.
    bool rewardEarned() const { return open_ && rewardEarned_; }

    void Update() override;

private:
    void Build();
    void ShowPanel();

    engine::Ref<engine::GameObject> banner_;
    engine::Ref<engine::GameObject> fullScreen_;
    engine::Ref<engine::ui::Text> kind_;
    engine::Ref<engine::ui::Text> countdown_;
    engine::Ref<engine::ui::Text> rewardLine_;
    engine::Ref<engine::ui::Button> close_;
    std::shared_ptr<detail::AdCore> bannerAd_;
    std::shared_ptr<detail::AdCore> open_;
    float remaining_ = 0.0f;  // countdown of the open ad
    bool rewardEarned_ = false;
};

}  // namespace engine::ads
