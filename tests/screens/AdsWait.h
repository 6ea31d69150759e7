#pragma once
// The ad network answers on its own thread, so flows that meet an ad step the frame loop while
// giving it wall time: until the ads have loaded, or until a watched video's reward has run.

#include <chrono>
#include <string_view>
#include <thread>

#include "engine/ads/AdOverlay.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "services/root/MainModule.h"

namespace ads_test {

// Steps `app` until `done` holds; false after 5 s of wall time.
template <class F>
bool WaitFor(engine::App& app, F done, float frame = 0.05f) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        app.Step(frame);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
}

inline CoreGame::IAdmobService* Service() {
    auto* root = Script::KestrinModule::Scripts::MainModule::Instance();
    return root ? root->AdmobService() : nullptr;
}

// Until the root's interstitial and rewarded video are ready.
inline bool WaitForAds(engine::App& app, float frame = 0.05f) {
    return WaitFor(app, [] { return Service() && Service()->IsInterstitialLoad() && Service()->IsRewardLoad(); }, frame);
}

inline engine::ads::AdOverlay* Overlay() { return engine::ads::AdOverlay::Find(); }

// Closes the full-screen ad on show (as its close button does) and waits for the next ones.
inline void CloseAds(engine::App& app, float frame = 0.05f) {
    if (engine::ads::AdOverlay* o = Overlay(); o && o->fullScreenOpen()) {
        o->Close();
        WaitForAds(app, frame);
    }
}

// Steps until the rewarded video on show has run to its end (its reward earned, not yet taken).
inline bool WaitForReward(engine::App& app, float frame = 0.05f) {
    return WaitFor(app, [] { return Overlay() && Overlay()->rewardEarned(); }, frame);
}

// Watches the rewarded video on show to its end and closes it: true once its reward has run its
// action (or found none).
inline bool WatchVideo(engine::App& app, float frame = 0.05f) {
    bool done = false;
    const int id = engine::Log::Subscribe([&done](engine::LogLevel, std::string_view line) {
        if (line == "[asmo.keld] run call back" || line == "[asmo.keld] callback video is null") done = true;
    });
    bool ok = WaitForReward(app, frame);
    if (ok) Overlay()->Close();
    ok = ok && WaitFor(app, [&done] { return done; }, frame);
    engine::Log::Unsubscribe(id);
    return ok;
}

}  // namespace ads_test
