#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "services/ads/LocalAdmobService.h"
#include "tests/services/ServicesFixture.h"

using namespace CoreGame;

namespace {

class AdsTest : public ServicesFixture {
protected:
    void Start() {
        ads.Initalize();
        Step();
    }
    // Steps until the shown video has rewarded.
    void WatchToReward() {
        ASSERT_TRUE(StepUntil([&] { return LogCount("HandleRewardedAdRewarded") > rewards; }));
        ++rewards;
    }
    void CloseRewarded() {
        ads.overlay()->rewardedClose()->Press();
        Step();
    }

    LocalAdmobService ads;
    int rewards = 0;
};

}  // namespace

TEST_F(AdsTest, EverythingBeforeTheStartIsSkipped) {
    int granted = 0;
    ads.ShowBannerAd();
    ads.ShowInterstitialAd();
    ads.ShowRewardedAd([&] { ++granted; });
    EXPECT_FALSE(ads.IsInterstitialLoad());
    EXPECT_FALSE(ads.IsRewardLoad());
    EXPECT_FALSE(ads.overlay());
    Step(300);
    EXPECT_EQ(granted, 0);

    Start();  // a later request works
    ads.ShowBannerAd();
    EXPECT_TRUE(ads.overlay()->bannerShown());
    ads.HideBanner();
    EXPECT_FALSE(ads.overlay()->bannerShown());
}

TEST_F(AdsTest, OnlyTheRequestWithAnActionGrantsOnce200msAfterTheReward) {
    Start();
    int granted = 0;
    ads.ShowRewardedAd(nullptr);
    EXPECT_TRUE(ads.overlay()->rewardedShown());
    EXPECT_FALSE(ads.IsRewardLoad());
    WatchToReward();
    EXPECT_EQ(LogCount("[asmo.keld] callback video is null"), 1);
    CloseRewarded();
    EXPECT_TRUE(ads.IsRewardLoad());

    ads.ShowRewardedAd([&] { ++granted; });
    WatchToReward();
    const float rewardedAt = engine::Time::time();
    EXPECT_EQ(granted, 0);
    ASSERT_TRUE(StepUntil([&] { return granted > 0; }));
    EXPECT_NEAR(engine::Time::time() - rewardedAt, AdPlaceholderOverlay::kRewardDelay, ServicesFixture::kStep + 1e-4f);
    CloseRewarded();
    Step(100);
    EXPECT_EQ(granted, 1);
}

TEST_F(AdsTest, ClosedBeforeTheRewardRunsNothingAndIsNotInherited) {
    Start();
    int first = 0;
    ads.ShowRewardedAd([&] { ++first; });
    Step(10);
    CloseRewarded();
    EXPECT_EQ(LogCount("HandleRewardedAdRewarded"), 0);

    ads.ShowRewardedAd(nullptr);
    WatchToReward();
    Step(50);
    EXPECT_EQ(first, 0);

    // A second request while a video shows replaces the waiting action.
    CloseRewarded();
    int replaced = 0, latest = 0;
    ads.ShowRewardedAd([&] { ++replaced; });
    ads.ShowRewardedAd([&] { ++latest; });
    WatchToReward();
    Step(50);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(latest, 1);
}

TEST_F(AdsTest, InterstitialShowsOnceUntilTheNextHasLoaded) {
    Start();
    EXPECT_TRUE(ads.IsInterstitialLoad());
    ads.ShowInterstitialAd();
    ads.ShowInterstitialAd();
    EXPECT_TRUE(ads.overlay()->interstitialShown());
    EXPECT_EQ(LogCount("HandleAdOpened"), 1);
    EXPECT_EQ(LogCount("Interstitial ad is not ready yet"), 1);
    ads.overlay()->interstitialClose()->Press();
    Step();
    EXPECT_FALSE(ads.overlay()->interstitialShown());
    EXPECT_TRUE(ads.IsInterstitialLoad());
    ads.ShowInterstitialAd();
    EXPECT_EQ(LogCount("HandleAdOpened"), 2);
}
