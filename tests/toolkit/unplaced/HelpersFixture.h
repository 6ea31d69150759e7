/*
 * Gives the helper tests private copies of the engine's global state and puts the old state back
 * afterwards. The constructor points the data folder, preferences and settings at members of the
 * fixture, and the destructor undoes this before those members are destroyed. Tests move time on
 * with StepSeconds and read the collected log through lines or Logged.
 */
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/os/Clock.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "tests/engine/store/TempDir.h"
#include "tests/engine/ui/UiFixture.h"

// A headless App with a memory preference store, a fresh data folder, a pinned clock and the
// log's lines collected.
class HelpersFixture : public UiFixture {
protected:
    HelpersFixture() {
        previousDir_ = engine::Files::DataDir();
        engine::Files::SetDataDir(dir.path());
        engine::Prefs::SetCurrent(&prefs);
        engine::Settings::SetCurrent(&settings);
        // getenv gives null when TZ is unset. previousTz_ then stays empty, and the destructor
        // removes the variable instead of setting it to an empty text.
        if (const char* tz = std::getenv("TZ")) previousTz_ = tz;
        subscription_ = engine::Log::Subscribe([this](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    }
    ~HelpersFixture() override {
        // The callback holds this fixture's address, so it must be gone before lines is.
        engine::Log::Unsubscribe(subscription_);
        engine::Clock::SetNow(std::nullopt);
        SetTimeZone(previousTz_);
        engine::Settings::SetCurrent(nullptr);
        engine::Prefs::SetCurrent(nullptr);
        engine::Files::SetDataDir(previousDir_);
    }

    // A POSIX TZ rule ("UTC0", "CET-1CEST,M3.5.0,M10.5.0/3"), so no zone files are needed.
    static void SetTimeZone(const std::optional<std::string>& tz) {
        if (tz) setenv("TZ", tz->c_str(), 1);
        else unsetenv("TZ");
        // The C library keeps its own reading of TZ; tzset makes it take up the new value.
        tzset();
    }
    static engine::Clock::TimePoint Utc(int y, int mo, int d, int h, int mi, int s) {
        using namespace std::chrono;
        return sys_days(year(y) / mo / d) + hours(h) + minutes(mi) + seconds(s);
    }
    // Runs whole frames of 0.1 s. Adding 0.5 before the cut rounds to the nearest frame: 0.6 gives
    // 6.5, so 6 frames.
    void StepSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) app.Step(0.1f);
    }
    bool Logged(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    testsupport::TempDir dir;
    engine::Prefs prefs;
    engine::Settings settings;
    std::vector<std::string> lines;

private:
    std::filesystem::path previousDir_;
    std::optional<std::string> previousTz_;
    int subscription_ = -1;
};
