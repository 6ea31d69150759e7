#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The platform log: plain, warning and error lines. Every line goes to the log file (when one is
// open) and to every subscriber; the terminal (stderr) shows lines from the echo level up, or only
// alerts. Any thread may write; subscribers hear only the lines of the program's first thread, the
// frame loop.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // A warning for the person at the terminal: something they should act on, in words. It reaches
    // the terminal also when only alerts do, as it stands (no level mark).
    static void Alert(std::string_view text);

    // Every line written from now on reaches `listener`; returns an id for Unsubscribe.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);
    // Off: lines still reach subscribers and the file but not stderr (quiet test runs).
    static void SetEcho(bool echo);
    // Where the terminal's lines go (null: stderr), for a stretch in which stderr is held.
    static void SetEchoStream(std::FILE* stream);
    // The lowest level the terminal shows (Info shows everything). Info until set.
    static void SetEchoLevel(LogLevel level);
    // On: the terminal shows alerts only, whatever the echo level (the game's quiet default).
    static void SetEchoAlertsOnly(bool on);

    // Appends every line, time-stamped, to `path` (its folder is made when missing). Once the file
    // passes `maxBytes` it becomes `path` + ".1" (replacing the older one) and a new file starts,
    // so the two together hold at most about twice `maxBytes`. A link in the file's place is
    // replaced by a file, never followed. False (and nothing is written) when the file cannot be
    // opened or is no plain file.
    static bool OpenFile(const std::filesystem::path& path, std::uintmax_t maxBytes = kDefaultFileBytes);
    static void CloseFile();
    static constexpr std::uintmax_t kDefaultFileBytes = 1024 * 1024;
};

}  // namespace engine
