/*
 * Parses the command line, then prints an error, the usage or the version, or runs the game and
 * exits with RunGame's result; help wins over version.
 */
#include <cstdio>

#include "app/Game.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "klondike: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options->version) {
        std::fputs(kVersion, stdout);
        return 0;
    }
    return RunGame(*options);
}
