#pragma once

// Whether the player's files are being kept, so the game can tell the player when they are not.
// Each file reports under its own name; any thread may report, the frame loop reads.

#include <cstdint>
#include <string_view>

namespace engine {

class SaveStatus {
  public:
    enum class State {
        Saving,      // every file's last write went through
        Failing,     // a write was refused (full disk, read-only folder)
        Unreadable,  // a file is there but cannot be read, so it is not written over
    };

    static void ReportWrite(std::string_view file, bool ok);
    static void ReportUnreadable(std::string_view file, bool unreadable);
    // A file that could not be read was moved or copied aside and play goes on without what it held.
    static void ReportKeptAside(std::string_view file);

    // The worst state over all files.
    static State Current();
    // How many kept-aside reports there have been, so a reader can tell a new one.
    static int KeptAsideCount();
    // Forgets every report (tests).
    static void Reset();
};

}  // namespace engine
