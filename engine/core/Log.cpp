/*
 * Sends a log line to the terminal stream, then to an optional size-limited file, then to the
 * subscribed listeners. The static calls share one LogState, created on first use. Work on the
 * file, including its rotation, runs under fileMutex, while listeners are called after that lock
 * is released and so may log themselves.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool echo = true;
    std::FILE* echoStream = nullptr;  // null: stderr
    LogLevel echoLevel = LogLevel::Info;
    bool writing = false;
    // The file part is shared with other threads (the ad network logs from its own).
    std::mutex fileMutex;
    std::FILE* file = nullptr;
    std::filesystem::path path;
    std::uintmax_t maxBytes = Log::kDefaultFileBytes;
    std::uintmax_t fileBytes = 0;
};

LogState& State() {
    // Built on the first call, so logging already works while other globals are being constructed.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    return level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "I ";
}

// Appending keeps earlier content, and size starts at the file's present length so that old lines
// count towards the limit. When the open fails, size is left untouched.
std::FILE* OpenAppend(const std::filesystem::path& path, std::uintmax_t& size) {
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return nullptr;
    std::error_code ec;
    size = std::filesystem::file_size(path, ec);
    if (ec) size = 0;
    return f;
}

// Called with the file mutex held.
void Rotate(LogState& s) {
    // Expects an open file, and closes it before the rename so that no buffered text is left
    // behind.
    std::fclose(s.file);
    s.file = nullptr;
    std::error_code ec;
    std::filesystem::path old = s.path;
    old += ".1";
    std::filesystem::rename(s.path, old, ec);
    // If the rename fails the full file is dropped, since reopening it for append would leave it
    // over the limit.
    if (ec) std::filesystem::remove(s.path, ec);
    s.file = OpenAppend(s.path, s.fileBytes);
}

void WriteFile(LogState& s, LogLevel level, std::string_view text) {
    std::lock_guard<std::mutex> lock(s.fileMutex);
    if (!s.file) return;
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // Milliseconds within the current second: 1700000012345 % 1000 = 345. The format pads to three
    // digits, so 7 prints as 007.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    const size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    // A string_view need not end in a null character, so its length is passed along with the
    // pointer.
    const int written = std::fprintf(s.file, "%.*s.%03d %s%.*s\n", static_cast<int>(n), stamp, static_cast<int>(ms),
                                     Prefix(level), static_cast<int>(text.size()), text.data());
    std::fflush(s.file);
    if (written > 0) s.fileBytes += static_cast<std::uintmax_t>(written);
    // Checked after writing, so a line is never split: with a limit of 100, a 20-byte line on top
    // of 95 bytes makes 115 and then rotates.
    if (s.fileBytes >= s.maxBytes) Rotate(s);
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.echo && level >= s.echoLevel)
        std::fprintf(s.echoStream ? s.echoStream : stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    WriteFile(s, level, text);
    // A listener that logs must not recurse into itself.
    if (s.writing) return;
    s.writing = true;
    // Copy: a listener may subscribe or unsubscribe while it runs.
    auto listeners = s.listeners;
    for (auto& [id, fn] : listeners) {
        if (fn) fn(level, text);
    }
    s.writing = false;
}

int Log::Subscribe(Listener listener) {
    LogState& s = State();
    s.listeners.emplace_back(s.nextId, std::move(listener));
    // Ids only count up from 1, so an old id does not come to name a later listener.
    return s.nextId++;
}

void Log::Unsubscribe(int id) {
    auto& v = State().listeners;
    std::erase_if(v, [id](const auto& p) { return p.first == id; });
}

void Log::SetEcho(bool echo) { State().echo = echo; }

void Log::SetEchoStream(std::FILE* stream) {
    LogState& s = State();
    // Pushes out buffered lines before the old stream is let go. The log does not own the stream,
    // so the caller must keep it open while it is set.
    if (s.echoStream) std::fflush(s.echoStream);
    s.echoStream = stream;
}

void Log::SetEchoLevel(LogLevel level) { State().echoLevel = level; }

bool Log::OpenFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.fileMutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    s.path = path;
    s.maxBytes = maxBytes > 0 ? maxBytes : kDefaultFileBytes;
    s.file = OpenAppend(path, s.fileBytes);
    // A file left full by an earlier run is rotated before the first new line.
    if (s.file && s.fileBytes >= s.maxBytes) Rotate(s);
    return s.file != nullptr;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.fileMutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

}  // namespace engine
