/*
 * Runs the ad network against a headless App and checks which events an ad reports, in what order
 * and on which thread. The network calls back from a thread of its own, so the fixture stores
 * events as text under a mutex, while the test thread steps the app in WaitFor until the text it
 * wants turns up. Tests that load ads call Start first, unless the start itself is made to fail,
 * and they set an ad's events before loading it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/Ads.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderers.h"
#include "engine/store/Settings.h"

using namespace engine;
using namespace engine::ads;

namespace {

// A headless App whose ad network answers at once; events are recorded with their thread.
class AdNetworkTest : public ::testing::Test {
protected:
    AdNetworkTest() {
        Log::SetEcho(false);
        Screen::SetSize(540, 960);
        app.SetRenderer(std::make_unique<HeadlessRenderer>());
        // With a delay of 0 a load is answered without the default half second of waiting.
        settings.LoadText(R"({"ads_load_delay_seconds": 0})");
        Settings::SetCurrent(&settings);
    }
    ~AdNetworkTest() override {
        // The current settings point at a member of this fixture, so the pointer is cleared before
        // that member goes.
        Settings::SetCurrent(nullptr);
        Log::SetEcho(true);
    }
    // Runs inside ad callbacks. One lock covers both lists, so each call adds its text and its
    // thread id together.
    void Record(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(what);
        threads.push_back(std::this_thread::get_id());
    }
    bool Seen(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& e : events)
            if (e == what) return true;
        return false;
    }
    // Polls for up to 30 seconds of wall time, stepping the app one frame per round. An event
    // recorded earlier counts too and returns true without a step, so a test that waits for the
    // same text twice has to clear the list in between.
    bool WaitFor(const std::string& what) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);  // generous: CI runs loaded
        while (!Seen(what)) {
            if (std::chrono::steady_clock::now() > until) return false;
            app.Step(0.02f);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    // Has to return void, because ASSERT_TRUE leaves the function it stands in with a plain
    // return.
    void Start() {
        AdNetwork::Current().Initialize([this](const InitializationStatus&) { Record("started"); });
        ASSERT_TRUE(WaitFor("started"));
    }
    // The handlers copy the name, since the argument may be gone when an event fires, and hold a
    // pointer to the fixture, which therefore has to outlive the ad.
    AdEvents Recording(const std::string& name) {
        AdEvents e;
        e.loaded = [this, name] { Record(name + " loaded"); };
        e.failedToLoad = [this, name](const AdError& err) { Record(name + " failed: " + err.message); };
        e.opening = [this, name] { Record(name + " opening"); };
        e.failedToShow = [this, name](const AdError& err) { Record(name + " not shown: " + err.message); };
        e.closed = [this, name] { Record(name + " closed"); };
        e.earnedReward = [this, name](const Reward& r) { Record(name + " reward " + r.type); };
        return e;
    }

    // Declared ahead of the app and so destroyed after it.
    Settings settings;
    App app;
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
};

}  // namespace

TEST_F(AdNetworkTest, EveryEventComesOnTheNetworksOwnThread) {
    Start();
    RewardedAd video("unit-v");
    video.SetEvents(Recording("video"));
    video.LoadAd({});
    ASSERT_TRUE(WaitFor("video loaded"));
    video.Show();
    ASSERT_TRUE(AdOverlay::Find()->rewardedShown());
    // Runs one frame past the length of the video: were it 1 second long, i would go from 0 to 50,
    // which is 51 frames or 1.02 seconds.
    for (int i = 0; i * 0.02f <= AdOverlay::kVideoSeconds; ++i) app.Step(0.02f);
    ASSERT_TRUE(AdOverlay::Find()->rewardEarned());
    AdOverlay::Find()->closeButton()->Press();
    ASSERT_TRUE(WaitFor("video closed"));
    EXPECT_EQ(events, (std::vector<std::string>{"started", "video loaded", "video opening", "video reward Reward",
                                                "video closed"}));
    // The start callback is in this list as well, so it too must come from another thread.
    for (std::thread::id id : threads) EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_FALSE(video.IsLoaded());  // spent: a new load is needed
}

TEST_F(AdNetworkTest, FailuresFromTheSettings) {
    struct Case {
        const char* settings;
        std::string expected;
    };
    const Case cases[] = {
        {R"({"ads_fill_rate": 0})", "ad failed: No fill."},
        {R"({"ads_failure_mode": "load"})", "ad failed: Network error: the request could not be sent."},
        {R"({"ads_failure_mode": "show"})", "ad not shown: The ad failed to show."},
    };
    Start();
    for (const Case& c : cases) {
        Settings s;
        s.LoadText(c.settings);
        NetworkConfig config = NetworkConfig::FromSettings(s);
        // The case texts give no load delay, so it is set to 0 here to keep the waits short.
        config.loadDelaySeconds = 0;
        AdNetwork::Current().SetConfig(config);
        RewardedAd ad("unit");
        ad.SetEvents(Recording("ad"));
        ad.LoadAd({});
        // A failure to show needs an ad that has loaded; the other two cases already fail in the
        // load.
        if (c.expected.rfind("ad not shown", 0) == 0) {
            ASSERT_TRUE(WaitFor("ad loaded"));
            ad.Show();
            EXPECT_FALSE(AdOverlay::Find()->fullScreenOpen());
        }
        EXPECT_TRUE(WaitFor(c.expected)) << c.settings;
        // Declared after the ad, so the lock is released before the ad is destroyed. The ad's
        // destructor waits for an event being delivered, and that event may need this mutex.
        // Clearing the list keeps this case's "ad loaded" from satisfying the wait of a later one.
        std::lock_guard<std::mutex> lock(mutex);
        events.clear();
    }
}

// A bad value gives the default and not the nearest valid one: a delay of -1 becomes 0.5, not 0.
TEST_F(AdNetworkTest, BadSettingsFallBackToTheDefaults) {
    Settings s;
    s.LoadText(R"({"ads_fill_rate": 3, "ads_load_delay_seconds": -1, "ads_failure_mode": "sometimes"})");
    const NetworkConfig c = NetworkConfig::FromSettings(s);
    EXPECT_EQ(c.fillRate, 1.0);
    EXPECT_EQ(c.loadDelaySeconds, 0.5);
    EXPECT_EQ(c.failure, FailureMode::None);
}

TEST_F(AdNetworkTest, NoStartCallbackInTheFailureModeStart) {
    settings.LoadText(R"({"ads_failure_mode": "start"})");
    AdNetwork::Current().Initialize([this](const InitializationStatus&) { Record("started"); });
    InterstitialAd ad("unit");
    ad.SetEvents(Recording("ad"));
    ad.LoadAd({});
    // Waiting for the failed load first gives a start callback time to arrive, so the check below
    // does not pass merely by being early.
    ASSERT_TRUE(WaitFor("ad failed: Internal error: the ad network has not started."));
    EXPECT_FALSE(Seen("started"));
}

TEST_F(AdNetworkTest, ADestroyedAdReportsNothingMore) {
    Start();
    auto banner = std::make_unique<BannerView>("unit-b", AdSize::SmartBanner(), AdPosition::Bottom);
    banner->SetEvents(Recording("banner"));
    banner->Show();  // drawn once loaded
    banner->LoadAd({});
    ASSERT_TRUE(WaitFor("banner loaded"));
    app.Step(0.02f);
    EXPECT_TRUE(AdOverlay::Find()->bannerShown());
    // Another ad's event holds the network's thread, so the banner goes before its second answer
    // however slowly this thread runs.
    std::promise<void> release;
    // A shared_future can be copied into the handler, where a plain future could only be moved.
    std::shared_future<void> released = release.get_future().share();
    InterstitialAd gate("unit-g");
    AdEvents held;
    held.loaded = [this, released] {
        Record("gate loaded");
        // The limit matters if an assertion ends the test early: gate is destroyed before the
        // promise, and its destructor waits for this handler.
        released.wait_for(std::chrono::seconds(60));
    };
    gate.SetEvents(held);
    gate.LoadAd({});
    ASSERT_TRUE(WaitFor("gate loaded"));
    // The order of these three lines is the point of the test: the load is asked for while the
    // network's thread is held, the banner goes, and only then can the thread carry on.
    banner->LoadAd({});
    banner.reset();
    release.set_value();
    app.Step(0.02f);
    EXPECT_FALSE(AdOverlay::Find()->bannerShown());
    // A load asked for after the banner's answers after it: once it has, the banner's was dropped.
    InterstitialAd probe("unit-p");
    probe.SetEvents(Recording("probe"));
    probe.LoadAd({});
    ASSERT_TRUE(WaitFor("probe loaded"));
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "banner loaded", "gate loaded", "probe loaded"}));
}

TEST_F(AdNetworkTest, DestroyWaitsForAnEventBeingDelivered) {
    Start();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto ad = std::make_unique<InterstitialAd>("unit");
    AdEvents slow;
    slow.loaded = [this, finished] {
        Record("ad loaded");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // widens the window
        *finished = true;
    };
    ad->SetEvents(slow);
    ad->LoadAd({});
    ASSERT_TRUE(WaitFor("ad loaded"));
    // WaitFor returns as soon as the event is recorded, while the handler is still in its 50 ms
    // sleep. The flag can be relied on to be true below only because the destructor blocks until
    // the handler has returned.
    ad.reset();  // its owner may go now: nothing of the ad may still be running
    EXPECT_TRUE(*finished);
}
