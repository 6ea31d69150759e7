/*
 * Runs the application without a window for the service tests and puts the fixture's own store,
 * settings and log listener in the global slots. Game time moves only when a test calls Step or
 * StepUntil, and results are often read back from the captured lines through LogCount. The slots
 * are shared by the process, so one such fixture lives at a time.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderers.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"

// A headless App at a fixed step with an in-memory preference store and the log captured.
class ServicesFixture : public ::testing::Test {
public:
    static constexpr float kStep = 0.02f;

    ServicesFixture() {
        engine::Log::SetEcho(false);
        engine::Screen::SetSize(540, 960);
        app.SetRenderer(std::make_unique<engine::HeadlessRenderer>());
        engine::Prefs::SetCurrent(&prefs);
        engine::Settings::SetCurrent(&settings);
        logId_ = engine::Log::Subscribe([this](engine::LogLevel, std::string_view t) { log.emplace_back(t); });
    }
    // Empties the global slots before the members they point to are destroyed.
    ~ServicesFixture() override {
        engine::Log::Unsubscribe(logId_);
        engine::Settings::SetCurrent(nullptr);
        engine::Prefs::SetCurrent(nullptr);
        engine::Log::SetEcho(true);
    }

    void Step(int frames = 1) { app.StepFrames(frames, kStep); }
    // Steps until `done` holds (at most `limit` frames); false when it never did.
    template <class F>
    bool StepUntil(F done, int limit = 1000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        // Looks once more, so a condition met by the last frame still counts.
        return done();
    }
    // Counts lines that contain `part`; a line holding it twice adds one.
    int LogCount(std::string_view part) const {
        int n = 0;
        for (const auto& l : log) n += l.find(part) != std::string::npos;
        return n;
    }

    engine::Prefs prefs;
    engine::Settings settings;
    engine::App app;
    std::vector<std::string> log;

private:
    int logId_ = 0;
};
