#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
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
    bool alertsOnly = false;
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

// Listeners belong to the frame loop, the program's first thread; lines from other threads (the
// file writer, the ad network) reach the file and the terminal only.
const std::thread::id kFrameThread = std::this_thread::get_id();

const char* Prefix(LogLevel level) {
    return level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "I ";
}

// Opens the log for appending without following a link at its place: a link there points at a
// file that is not the log's to write, so the link itself is replaced by a new file. A FIFO or a
// device there is refused rather than waited on. `replacedLink` tells the caller to note it.
std::FILE* OpenAppend(const std::filesystem::path& path, std::uintmax_t& size, bool& replacedLink) {
    constexpr int kFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    replacedLink = false;
    int fd = ::open(path.c_str(), kFlags, 0600);
    if (fd < 0 && errno == ELOOP && ::unlink(path.c_str()) == 0) {
        replacedLink = true;
        fd = ::open(path.c_str(), kFlags | O_EXCL, 0600);
    }
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "ab");
    if (!f) {
        ::close(fd);
        return nullptr;
    }
    size = static_cast<std::uintmax_t>(st.st_size);
    return f;
}

// One time-stamped line into the open file; called with the file mutex held.
int WriteLine(LogState& s, LogLevel level, std::string_view text) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    const size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    const int written = std::fprintf(s.file, "%.*s.%03d %s%.*s\n", static_cast<int>(n), stamp, static_cast<int>(ms),
                                     Prefix(level), static_cast<int>(text.size()), text.data());
    std::fflush(s.file);
    if (written > 0) s.fileBytes += static_cast<std::uintmax_t>(written);
    return written;
}

// Called with the file mutex held. The note goes into the file only: logging would take the mutex.
void Reopen(LogState& s) {
    bool replacedLink = false;
    s.file = OpenAppend(s.path, s.fileBytes, replacedLink);
    if (s.file && replacedLink)
        WriteLine(s, LogLevel::Warning, s.path.string() + " was a link to another file; replaced by a log file of its own");
}

// Called with the file mutex held.
void Rotate(LogState& s) {
    std::fclose(s.file);
    s.file = nullptr;
    std::error_code ec;
    std::filesystem::path old = s.path;
    old += ".1";
    // rename moves a link itself, never its target.
    std::filesystem::rename(s.path, old, ec);
    if (ec) std::filesystem::remove(s.path, ec);
    Reopen(s);
}

void WriteFile(LogState& s, LogLevel level, std::string_view text) {
    std::lock_guard<std::mutex> lock(s.fileMutex);
    if (!s.file) return;
    WriteLine(s, level, text);
    if (s.fileBytes >= s.maxBytes) Rotate(s);
}

void Echo(LogState& s, const char* prefix, std::string_view text) {
    std::fprintf(s.echoStream ? s.echoStream : stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

void Deliver(LogLevel level, std::string_view text, bool alert) {
    LogState& s = State();
    if (s.echo) {
        if (alert && s.alertsOnly) Echo(s, "", text);
        else if (!s.alertsOnly && level >= s.echoLevel) Echo(s, Prefix(level), text);
    }
    WriteFile(s, level, text);
    // A listener that logs must not recurse into itself.
    if (s.writing || std::this_thread::get_id() != kFrameThread) return;
    s.writing = true;
    // Copy: a listener may subscribe or unsubscribe while it runs.
    auto listeners = s.listeners;
    for (auto& [id, fn] : listeners) {
        if (fn) fn(level, text);
    }
    s.writing = false;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Write(LogLevel level, std::string_view text) { Deliver(level, text, false); }
void Log::Alert(std::string_view text) { Deliver(LogLevel::Warning, text, true); }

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
void Log::SetEchoAlertsOnly(bool on) { State().alertsOnly = on; }

bool Log::OpenFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.fileMutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    s.path = path;
    s.maxBytes = maxBytes > 0 ? maxBytes : kDefaultFileBytes;
    Reopen(s);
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
