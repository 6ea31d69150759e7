/*
 * Turns the command line into an Options value and holds the usage and version texts. ParseOptions
 * walks argv once from left to right and stops at the first bad argument, leaving a message in
 * `error` and returning nothing. Options not given keep the defaults of the struct, and a repeated
 * value option overwrites the earlier one.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>
#include <string_view>

const char* const kUsage =
    "usage: klondike [--data-dir DIR] [--settings FILE] [--screenshot FILE [--after SECONDS]] [--size WxH] [--headless]\n"
    "                [--verbose] [--version] [--help]\n"
    "--data-dir DIR     the data folder, which holds all the game writes: preferences, saved game, profile, the\n"
    "                   log klondike.log. By default $XDG_DATA_HOME/klondike, else ~/.local/share/klondike;\n"
    "                   delete it to start afresh.\n"
    "--settings FILE    settings laid over config/settings.json (game server, sign-in road, ads)\n"
    "--screenshot FILE  draws one frame to a PNG without a window and exits: the first frame, or the one\n"
    "                   --after SECONDS of game time\n"
    "--size WxH         the window's (or the screenshot's) size in pixels, 540x960 by default\n"
    "--headless         runs the game with no window, no sound and no input, in real time, until it quits,\n"
    "                   --after SECONDS of game time have passed, or Ctrl-C (for tests)\n"
    "--verbose          every log line on the terminal too, not only what needs your attention\n"
    "--version          prints the game's version\n";

// Adjacent literals are joined at compile time, so GAME_VERSION must expand to a string literal.
const char* const kVersion = "klondike " GAME_VERSION "\n";

namespace {

// The whole text must be digits: "540px" stops at the p and is refused. `out` may be written even
// when the range check then fails.
bool ParseSide(std::string_view text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 64 && out <= 8192;
}

bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    // Parsed into locals, so "800x9" fails on its second side and leaves the caller's size
    // untouched.
    int w = 0, h = 0;
    if (!ParseSide(text.substr(0, x), w) || !ParseSide(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves `i` on to the value it takes, so the loop's own step then passes it. An empty
        // argument counts as missing, since an empty string in Options means the option was not
        // given.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (arg == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (arg == "--settings") {
            if (!value(o.settingsFile)) return std::nullopt;
        } else if (arg == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (arg == "--after") {
            std::string text;
            if (!value(text)) return std::nullopt;
            float seconds = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            // from_chars also reads "inf" and "nan"; a NaN would pass both range comparisons,
            // hence isfinite.
            if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds < 0 ||
                seconds > 3600) {
                error = "--after needs a number of seconds from 0 to 3600";
                return std::nullopt;
            }
            // Zero differs from not given: a headless run with 0 quits at once, without it there
            // is no time limit.
            o.after = seconds;
        } else if (arg == "--size") {
            std::string text;
            if (!value(text)) return std::nullopt;
            if (!ParseSize(text, o.width, o.height)) {
                error = "--size needs WIDTHxHEIGHT, each from 64 to 8192 pixels";
                return std::nullopt;
            }
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--version") {
            // Only noted here; parsing goes on, so a bad argument after it still fails.
            o.version = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    return o;
}
