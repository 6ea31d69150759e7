#pragma once

#include <chrono>
#include <thread>

#include "engine/ads/AdOverlay.h"
#include "tests/services/ServicesFixture.h"

// ServicesFixture with the ad network's thread real: loads answer at once (no load delay), and
// waits step the frame loop while giving the network's thread wall time to answer.
class AdsFixture : public ServicesFixture {
public:
    AdsFixture() { settings.LoadText(R"({"ads_load_delay_seconds": 0})"); }

    // Steps until `done` holds, sleeping a little each frame; false after 5 s of wall time.
    template <class F>
    bool WaitFor(F done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    // Frames for the network to answer anything it was asked: nothing more arrives afterwards.
    void Drain() {
        for (int i = 0; i < 40; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    engine::ads::AdOverlay* Overlay() const { return engine::ads::AdOverlay::Find(); }
};
