#pragma once

#include <optional>
#include <string>

// The command line of the game.
struct Options {
    std::string dataDir;         // --data-dir DIR: where preferences and the profile live
    std::string settingsFile;    // --settings FILE: laid over config/settings.json
    std::string screenshot;      // --screenshot FILE: draw one frame headless to FILE and exit
    std::optional<float> after;  // --after SECONDS: game time to run before the screenshot (or the headless run's end)
    int width = 540;             // --size WxH: the window's (or the screenshot's) size in pixels
    int height = 960;
    bool headless = false;       // --headless: no window, no sound
    bool verbose = false;        // --verbose: every log line on the terminal, not only warnings and errors
    bool help = false;
    bool version = false;        // --version: print kVersion and exit
};

// Reads argv; none (and `error` says why) for an unknown option or a missing or bad value.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);

extern const char* const kUsage;
extern const char* const kVersion;
