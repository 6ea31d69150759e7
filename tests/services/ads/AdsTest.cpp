/*
 * Runs the ad service against the engine's ad network and checks what is shown, logged and
 * granted. A test makes the service from the settings, initializes it and then waits on load flags
 * and log lines, because the network answers from a thread of its own and its events arrive while
 * frames are stepped. Show calls change the overlay at once, but opened, closed and reward events
 * come later. Showing a full-screen ad uses it up, so tests close it and wait for the next load
 * before they show another.
 */
#include <thread>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "services/unplaced/AdmobRewardInter.h"
#include "services/ads/AdmobService.h"
#include "tests/services/ads/AdsFixture.h"

using namespace CoreGame;

namespace {

// Adds the service, its config and the helpers for playing an ad to its end. It also listens to
// the log to note when, and on which thread, the last reward was reported; the delay of the reward
// action is measured from there.
class AdsTest : public AdsFixture {
protected:
    AdsTest() { logTimes_ = engine::Log::Subscribe([this](engine::LogLevel, std::string_view t) { OnLog(t); }); }
    // The log callback writes to members through this, so it is taken off before they are
    // destroyed.
    ~AdsTest() override { engine::Log::Unsubscribe(logTimes_); }

    void MakeService() {
        config = CoreGameConfig::FromSettings(settings);
        ads = std::make_unique<AdmobService>(&config);
    }
    // Starts the network and waits until all three ads have answered their first load.
    void Start() {
        MakeService();
        ads->Initalize();
        // The banner and the interstitial log the same line, hence 2; the rewarded video is known
        // by its flag.
        ASSERT_TRUE(WaitFor([&] { return ads->IsInterstitialLoad() && ads->IsRewardLoad() && LogCount("HandleAdLoaded") == 2; }));
    }
    // Watches the video to its end and closes it, which reports the reward.
    void WatchToReward() {
        ASSERT_TRUE(WaitFor([&] { return Overlay() && Overlay()->rewardEarned(); }));
        Overlay()->closeButton()->Press();
        // The log keeps the lines of earlier videos, so the wait is for more of them than the
        // rewards already counted.
        ASSERT_TRUE(WaitFor([&] { return LogCount("HandleRewardedAdRewarded") > rewards; }));
        ++rewards;
    }
    void CloseAndReload() {
        // After WatchToReward the ad is closed already and there may be no button left to press.
        // Used on a running video, this closes it early.
        if (Overlay() && Overlay()->closeButton()) Overlay()->closeButton()->Press();
        ASSERT_TRUE(WaitFor([&] { return ads->IsRewardLoad() && ads->IsInterstitialLoad(); }));
    }
    void OnLog(std::string_view line) {
        if (line.find("HandleRewardedAdRewarded") != std::string_view::npos) {
            rewardLoggedAt = engine::Time::time();
            rewardLoggedReal = engine::Time::realtimeSinceStartup();
            rewardLoggedOn = std::this_thread::get_id();
        }
    }

    // The service is given this object's address. Members are destroyed in reverse order, so
    // declaring the config first keeps it alive longer than the service.
    CoreGameConfig config;
    std::unique_ptr<AdmobService> ads;
    int rewards = 0;
    float rewardLoggedAt = -1.0f;
    float rewardLoggedReal = -1.0f;
    std::thread::id rewardLoggedOn;

private:
    int logTimes_ = 0;
};

}  // namespace

TEST_F(AdsTest, EachFormatLoadsItsUnitIdOfTheActiveBuildSetting) {
    struct Case {
        const char* settings;
        std::string banner, inter, video;
    };
    // An id that is absent or empty falls back to the test id for its own format only: in the last
    // case the video keeps "v-9" while the other two fall back.
    const Case cases[] = {
        {"{}", kTestBannerId, kTestInterId, kTestVideoId},
        {R"({"ads_banner_unit_id": "b-1", "ads_interstitial_unit_id": "i-2", "ads_rewarded_unit_id": "v-3"})", "b-1",
         "i-2", "v-3"},
        {R"({"ads_banner_unit_id": "", "ads_rewarded_unit_id": "v-9"})", kTestBannerId, kTestInterId, "v-9"},
    };
    for (const Case& c : cases) {
        engine::Settings s;
        s.LoadText(c.settings);
        const CoreGameConfig cfg = CoreGameConfig::FromSettings(s);
        AdmobService service(&cfg);
        service.Initalize();
        // The views are read only once the start has been reported.
        ASSERT_TRUE(WaitFor([&] { return service.started(); })) << c.settings;
        auto* banner = dynamic_cast<AdmobBanner*>(service.admobBanner());
        auto* inter = dynamic_cast<AdmobInter*>(service.admobInter());
        auto* video = dynamic_cast<AdmobVideo*>(service.admobVideo());
        EXPECT_EQ(banner->bannerView()->unitId(), c.banner) << c.settings;
        EXPECT_EQ(banner->bannerView()->position(), engine::ads::AdPosition::Bottom);
        EXPECT_EQ(banner->bannerView()->size().width, -1);  // smart: the screen's width
        EXPECT_EQ(inter->interstitialAd()->unitId(), c.inter) << c.settings;
        EXPECT_EQ(video->rewardedAd()->unitId(), c.video) << c.settings;
    }
}

TEST_F(AdsTest, BannerAskedBeforeTheStartIsSkippedAndTheLaterCallShowsIt) {
    MakeService();
    ads->Initalize();
    ads->ShowBannerAd();  // the loading screen: the start callback cannot have come yet
    // No frame is stepped between Initalize and these calls, so all of them come before the start
    // and have to be skipped.
    ads->ShowInterstitialAd();
    int granted = 0;
    ads->ShowRewardedAd([&] { ++granted; });
    EXPECT_FALSE(ads->IsInterstitialLoad());
    EXPECT_FALSE(ads->IsRewardLoad());
    ASSERT_TRUE(WaitFor([&] { return ads->IsInterstitialLoad() && ads->IsRewardLoad() && LogCount("HandleAdLoaded") == 2; }));
    // A skipped call must not be remembered: the ads are loaded by now and get time to appear, yet
    // nothing opens.
    Drain();
    EXPECT_FALSE(Overlay()->bannerShown());
    EXPECT_FALSE(Overlay()->fullScreenOpen());
    EXPECT_EQ(LogCount(" jorv.keld Initalize AdmobService "), 1);

    ads->ShowBannerAd();  // the home screen
    EXPECT_TRUE(Overlay()->bannerShown());
    ads->HideBanner();
    Step();
    EXPECT_FALSE(Overlay()->bannerShown());
    EXPECT_EQ(granted, 0);
}

TEST_F(AdsTest, RewardRunsItsOwnActionOnce200msOfGameTimeLaterOnTheFrameLoop) {
    Start();
    ads->ShowRewardedAd(nullptr);  // no action: the reward grants nothing
    EXPECT_TRUE(Overlay()->rewardedShown());
    // Showing the video uses up the loaded one at once, before it has been watched or closed.
    EXPECT_FALSE(ads->IsRewardLoad());
    WatchToReward();
    EXPECT_EQ(LogCount("HandleRewardedAdRewarded event received for 1 Reward"), 1);
    EXPECT_EQ(LogCount("[asmo.keld] callback video is null"), 1);
    CloseAndReload();

    int granted = 0;
    float grantedAt = -1.0f;
    std::thread::id grantedOn;
    ads->ShowRewardedAd([&] {
        ++granted;
        grantedAt = engine::Time::time();
        grantedOn = std::this_thread::get_id();
    });
    WatchToReward();
    // The event has to be handed over to the thread that steps the frames, which is the one
    // running this test.
    EXPECT_EQ(rewardLoggedOn, std::this_thread::get_id());
    // The reward is reported by now, but its action is still waiting out the delay.
    EXPECT_EQ(granted, 0);
    ASSERT_TRUE(StepUntil([&] { return granted > 0; }, 50));
    // The action can only run on a frame, so it may come up to one step late; the small rest is
    // for float rounding.
    EXPECT_NEAR(grantedAt - rewardLoggedAt, 0.2f, kStep + 1e-4f) << "200 ms";
    EXPECT_EQ(grantedOn, std::this_thread::get_id());
    // One line only, as the earlier video without an action did not get this far.
    EXPECT_EQ(LogCount("[asmo.keld] run call back"), 1);
    CloseAndReload();
    Drain();
    EXPECT_EQ(granted, 1);

    // Game time: at half speed the same 200 ms of it take 400 ms of real time.
    engine::Time::SetTimeScale(0.5f);
    float grantedReal = -1.0f;
    ads->ShowRewardedAd([&] {
        ++granted;
        grantedAt = engine::Time::time();
        grantedReal = engine::Time::realtimeSinceStartup();
    });
    WatchToReward();
    ASSERT_TRUE(StepUntil([&] { return granted > 1; }, 50));
    // The time scale is shared by the whole engine, so it is put back before the checks.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(grantedAt - rewardLoggedAt, 0.2f, kStep + 1e-4f) << "200 ms of game time";
    EXPECT_NEAR(grantedReal - rewardLoggedReal, 0.4f, 2 * kStep + 1e-4f) << "400 ms of real time";
}

TEST_F(AdsTest, VideoClosedBeforeItsRewardRunsNothingAndTheNextDoesNotInheritIt) {
    Start();
    int first = 0;
    ads->ShowRewardedAd([&] { ++first; });
    // Ten frames are about 0.17 s, too short for the video to earn its reward.
    Step(10);
    CloseAndReload();
    EXPECT_EQ(LogCount("HandleRewardedAdClosed event received"), 1);
    EXPECT_EQ(LogCount("HandleRewardedAdRewarded"), 0);

    // This video brings no action of its own. Had the first one's been kept, this reward would run
    // it and raise its count.
    ads->ShowRewardedAd(nullptr);
    WatchToReward();
    Drain();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(LogCount("[asmo.keld] callback video is null"), 1);
}

TEST_F(AdsTest, InterstitialShownTwiceIsShownOnceUntilTheNextHasLoaded) {
    Start();
    ads->ShowInterstitialAd();
    ads->ShowInterstitialAd();
    EXPECT_TRUE(Overlay()->interstitialShown());
    // The first call used up the loaded ad, so the second finds none and only logs.
    EXPECT_EQ(LogCount("Interstitial ad is not ready yet"), 1);
    ASSERT_TRUE(WaitFor([&] { return LogCount("HandleAdOpened event received") == 1; }));

    // Its close button waits for the countdown.
    EXPECT_FALSE(Overlay()->closeButton()->gameObject().activeInHierarchy());
    // The division may lose a part of a frame in the cast; the extra step makes up for it.
    Step(static_cast<int>(engine::ads::AdOverlay::kInterstitialSeconds / kStep) + 1);
    ASSERT_TRUE(Overlay()->closeButton()->gameObject().activeInHierarchy());
    CloseAndReload();
    EXPECT_EQ(LogCount("HandleAdClosed event received"), 1);
    ads->ShowInterstitialAd();
    EXPECT_TRUE(Overlay()->interstitialShown());
    // Still the one line from before: this call found the reloaded ad.
    EXPECT_EQ(LogCount("Interstitial ad is not ready yet"), 1);
}

TEST_F(AdsTest, OneFullScreenAdAtATime) {
    Start();
    // A new deal from a result popup: its interstitial, then a video that grants nothing.
    ads->ShowInterstitialAd();
    ads->ShowRewardedAd(nullptr);
    EXPECT_TRUE(Overlay()->interstitialShown());
    EXPECT_FALSE(Overlay()->rewardedShown());
    EXPECT_EQ(LogCount("a full-screen ad is already open; this rewarded video is not shown"), 1);
    ASSERT_TRUE(WaitFor([&] { return LogCount("HandleRewardedAdFailedToShow event received with message: ") == 1; }));
    EXPECT_TRUE(ads->IsRewardLoad());  // still there for the next request
    // Closes the overlay directly, so the interstitial's countdown need not run out.
    Overlay()->Close();
    ASSERT_TRUE(WaitFor([&] { return ads->IsInterstitialLoad(); }));
    ads->ShowRewardedAd(nullptr);
    EXPECT_TRUE(Overlay()->rewardedShown());
}

TEST_F(AdsTest, FailedLoadsAreLoggedAndNotRetried) {
    // Set before MakeService, which builds its config from the settings.
    settings.LoadText(R"({"ads_failure_mode": "load"})");
    MakeService();
    ads->Initalize();
    ASSERT_TRUE(WaitFor([&] {
        // Two failures for the banner and the interstitial, which share this line, and one for the
        // video.
        return LogCount("HandleFailedToReceiveAd event received with message: ") == 2 &&
               LogCount("HandleRewardedAdFailedToLoad event received with message: ") == 1;
    }));
    // Leaves time for a second attempt to show up; the unchanged counts below prove there was
    // none.
    Drain();
    EXPECT_EQ(LogCount("HandleFailedToReceiveAd event received with message: "), 2);
    EXPECT_EQ(LogCount("HandleRewardedAdFailedToLoad event received with message: "), 1);

    ads->ShowBannerAd();
    ads->ShowInterstitialAd();
    int granted = 0;
    ads->ShowRewardedAd([&] { ++granted; });
    EXPECT_FALSE(Overlay()->bannerShown());
    EXPECT_FALSE(Overlay()->fullScreenOpen());
    EXPECT_EQ(LogCount("Interstitial ad is not ready yet"), 1);
    // The interstitial logs its refusal at once, whereas the video reports it through an event
    // that has to be waited for.
    ASSERT_TRUE(WaitFor([&] { return LogCount("HandleRewardedAdFailedToShow event received with message: ") == 1; }));
    Drain();
    EXPECT_EQ(granted, 0);
}

TEST_F(AdsTest, NoStartCallbackKeepsEverythingSkipped) {
    settings.LoadText(R"({"ads_failure_mode": "start"})");
    MakeService();
    ads->Initalize();
    // There is no event to wait for here, so a fixed number of frames goes by instead.
    Drain();
    ads->ShowBannerAd();
    ads->ShowInterstitialAd();
    ads->ShowRewardedAd(nullptr);
    EXPECT_FALSE(ads->started());
    EXPECT_FALSE(ads->IsRewardLoad());
    // Without a start there is not even an overlay, so its state cannot be asked for as in the
    // other tests.
    EXPECT_FALSE(Overlay());
}

TEST_F(AdsTest, EventsAfterTheFacadeIsGoneRunNothing) {
    Start();
    ads->ShowRewardedAd(nullptr);
    Overlay()->Close();  // its closed event is on its way
    // The event is still under way when the service is destroyed. It must be dropped, because a
    // handler that ran now would reach into an object that is gone.
    ads.reset();
    Drain();
    EXPECT_EQ(LogCount("HandleRewardedAdClosed"), 0);
}

TEST_F(AdsTest, RewardedInterstitialLoadsShowsAndForgetsItsAd) {
    Start();
    // This ad is not among those the service loads: it has to be requested by its own call. It is
    // given the service and the config as plain pointers and, being local, goes before both.
    AdmobRewardInter inter(ads.get(), &config);
    EXPECT_EQ(inter.unitId(), kTestRewardedInterId);
    // Nothing has been requested yet, so showing only logs a line.
    inter.ShowRewardedInterstitialAd();
    EXPECT_EQ(LogCount("Rewarded ad is not ready yet."), 1);
    inter.RequestAndLoadRewardedInterstitialAd();
    ASSERT_TRUE(WaitFor([&] { return inter.hasAd(); }));
    EXPECT_EQ(LogCount("RewardedInterstitialAd loaded"), 1);
    inter.ShowRewardedInterstitialAd();
    ASSERT_TRUE(WaitFor([&] { return Overlay()->rewardEarned(); }));
    EXPECT_EQ(LogCount("Rewarded Interstitial presented."), 1);
    Overlay()->Close();
    // The reward is waited for after the overlay is closed, although the overlay already counted
    // it as earned.
    ASSERT_TRUE(WaitFor([&] { return LogCount("User Rewarded: 1") == 1; }));
    // Dismissal drops the ad, so another showing would need a new request.
    ASSERT_TRUE(WaitFor([&] { return !inter.hasAd(); }));
    EXPECT_EQ(LogCount("Rewarded Interstitial dismissed."), 1);
}
