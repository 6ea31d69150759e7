#include "engine/store/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/store/StoreLog.h"

namespace engine {

namespace {

constexpr const char* kAppFolder = "klondike";

std::filesystem::path& CurrentDataDir() {
    static std::filesystem::path dir = Files::DefaultDataDir();
    return dir;
}

// Reads errno, so it has to follow the failed call directly, before another call can overwrite it.
void LogErrno(std::string_view what, const std::filesystem::path& path) {
    StoreLog(std::string(what) + " " + path.string() + ": " + std::strerror(errno));
}

std::mutex& HookMutex() {
    static std::mutex m;
    return m;
}

FileFaultHook& Hook() {
    static FileFaultHook hook;
    return hook;
}

// The errno a test asked this step to fail with, or 0.
int InjectedFault(FileStep step, const std::filesystem::path& path) {
    // The hook runs with the mutex held, so it must not call SetFaultHook or read and write
    // through Files itself.
    std::lock_guard lock(HookMutex());
    return Hook() ? Hook()(step, path) : 0;
}

constexpr std::string_view kTmpMark = ".tmp.";
constexpr std::string_view kPartMark = ".part-";
constexpr std::size_t kTmpSuffixLength = 6;  // mkstemp's XXXXXX
constexpr std::string_view kBadMark = ".bad-";
// Data folder, Downloads, Downloads/Background: deep enough for every file the game writes, and
// a bound on the walk should the data folder be given as a large tree.
constexpr int kTemporaryDepth = 3;

// ".<name>.tmp.XXXXXX", as WriteAtomic names its temporaries, or ".<name>.part-XXXXXX", as the
// HTTP client names a download in progress.
bool IsOurTemporary(const std::string& name) {
    for (std::string_view mark : {kTmpMark, kPartMark}) {
        if (name.size() < 1 + mark.size() + kTmpSuffixLength || name[0] != '.') continue;
        const std::size_t at = name.size() - kTmpSuffixLength - mark.size();
        if (name.compare(at, mark.size(), mark) != 0 || at < 2) continue;
        if (std::all_of(name.end() - kTmpSuffixLength, name.end(),
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            return true;
    }
    return false;
}

// Fixed-width fields from year down to second make text order the same as time order. The stamp
// holds no '-', which lets AsideOrder take the first dash as the start of the counter.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// A free name for a damaged copy of file: <name>.bad-<stamp>, then -2, -3... past any copy of the
// same second, so a pruned name is never reused for a newer copy.
std::filesystem::path FreshAsideName(const std::filesystem::path& file) {
    const std::string stamp = file.filename().string() + std::string(kBadMark) + UtcStamp();
    // Highest counter in use for this second, the bare stamp counting as 1. If only "-3" is left
    // after pruning, the new name ends in "-4"; if only the bare stamp exists, in "-2".
    long last = 0;
    std::error_code ec;
    // A bare file name has an empty parent path, which stands for the current folder. If the
    // folder cannot be opened, the loop has nothing to visit and the plain stamp is used.
    for (const auto& e : std::filesystem::directory_iterator(file.parent_path().empty() ? "." : file.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (name == stamp) last = std::max(last, 1L);
        else if (name.rfind(stamp + "-", 0) == 0) last = std::max(last, std::strtol(name.c_str() + stamp.size() + 1, nullptr, 10));
    }
    const std::filesystem::path base = file.parent_path() / stamp;
    return last == 0 ? base : std::filesystem::path(base.string() + "-" + std::to_string(last + 1));
}

// Orders the kept copies oldest first: by stamp, then by counter (none counts as 1).
std::pair<std::string, long> AsideOrder(const std::string& suffix) {
    const std::size_t dash = suffix.find('-');
    if (dash == std::string::npos) return {suffix, 1};
    // The counter is compared as a number: as text, "-10" would sort before "-9" and the wrong
    // copy would be pruned.
    return {suffix.substr(0, dash), std::strtol(suffix.c_str() + dash + 1, nullptr, 10)};
}

void PruneAside(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + std::string(kBadMark);
    std::vector<std::pair<std::pair<std::string, long>, std::filesystem::path>> kept;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(file.parent_path().empty() ? "." : file.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) kept.push_back({AsideOrder(name.substr(prefix.size())), e.path()});
    }
    std::sort(kept.begin(), kept.end());
    for (std::size_t i = 0; i + Files::kKeptAside < kept.size(); ++i) {
        std::filesystem::remove(kept[i].second, ec);
        if (!ec) StoreLog("removed the oldest damaged copy " + kept[i].second.string(), StoreLevel::Info);
    }
}

// write() may accept only part of the data, so the view is advanced by what was taken until it is
// empty. A signal that interrupts the call before anything is written just causes another try.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::filesystem::path Files::DefaultDataDir() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / kAppFolder;
    }
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the user's passwd entry, and if that gives nothing
    // either, to the current folder.
    if (!home || !*home) {
        if (const passwd* pw = ::getpwuid(::getuid())) home = pw->pw_dir;
    }
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    return std::filesystem::current_path() / kAppFolder;
}

const std::filesystem::path& Files::DataDir() {
    return CurrentDataDir();
}

void Files::SetDataDir(std::filesystem::path dir) {
    CurrentDataDir() = std::move(dir);
}

bool Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path folder = path.parent_path();
    // A bare file name needs a real folder here, for creating it and later for opening it to sync.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        StoreLog("cannot create folder " + folder.string() + ": " + ec.message());
        return false;
    }

    // A unique name in the same folder, so the rename stays on one file system and a leftover
    // from an earlier crash is never mistaken for the real file.
    std::string tmpName = (folder / ("." + path.filename().string() + ".tmp.XXXXXX")).string();
    // mkstemp replaces the X's in place, so it needs a writable, zero-terminated buffer, from
    // which the chosen name is read back below.
    std::vector<char> tmpl(tmpName.begin(), tmpName.end());
    tmpl.push_back('\0');
    int fd = -1;
    // An injected fault skips mkstemp and leaves fd at -1, so a test goes through the same error
    // path as a real failure.
    if (const int fault = InjectedFault(FileStep::Write, path)) {
        errno = fault;
    } else {
        fd = ::mkstemp(tmpl.data());
    }
    if (fd < 0) {
        LogErrno("cannot create temporary file for", path);
        return false;
    }
    const std::filesystem::path tmp(tmpl.data());  // mode 0600: the player's data is theirs alone

    bool ok = WriteAll(fd, bytes);
    if (!ok) LogErrno("cannot write", tmp);
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on a file whose content was never stored.
    if (ok && ::fsync(fd) != 0) {
        LogErrno("cannot flush", tmp);
        ok = false;
    }
    // close() comes first in the condition so the descriptor is released even after an earlier
    // failure; testing ok second avoids logging another error for the same write.
    if (::close(fd) != 0 && ok) {
        LogErrno("cannot close", tmp);
        ok = false;
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        LogErrno("cannot replace", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new file is already in place by now, so failing to open the folder does not
    // turn the result into false.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::optional<std::string> Files::Read(const std::filesystem::path& path) {
    // With the largest possible limit, TooLarge does not arise in practice; Missing and Unreadable
    // both become none.
    ReadResult r = ReadUpTo(path, std::string().max_size());
    if (r.status != ReadStatus::Ok) return std::nullopt;
    return std::move(r.bytes);
}

ReadResult Files::ReadUpTo(const std::filesystem::path& path, std::size_t maxBytes) {
    ReadResult r;
    std::error_code ec;
    const auto st = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(st)) {
        // A folder we may not look into hides whether the file is there: not "missing".
        if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
            r.status = ReadStatus::Unreadable;
            r.error = ec.message();
        }
        return r;
    }
    // Returned with the default status, so callers see Missing.
    if (!std::filesystem::is_regular_file(st)) return r;  // a folder or a device is no file of ours
    if (const int fault = InjectedFault(FileStep::Read, path)) {
        r.status = ReadStatus::Unreadable;
        r.error = std::strerror(fault);
        return r;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // The file can vanish between the status check and this open, and that still counts as
        // Missing.
        r.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Unreadable;
        r.error = std::strerror(errno);
        return r;
    }
    // Read one byte past the limit rather than trusting the size, which may change under us.
    std::string bytes;
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.status = ReadStatus::Unreadable;
            r.error = std::strerror(errno);
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        // Checked before appending, so the collected content never exceeds maxBytes, while a file
        // of exactly maxBytes still passes.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            r.status = ReadStatus::TooLarge;
            return r;
        }
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    r.status = ReadStatus::Ok;
    r.bytes = std::move(bytes);
    return r;
}

std::optional<std::filesystem::path> Files::KeepAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = FreshAsideName(file);
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        LogErrno("cannot keep aside", file);
        return std::nullopt;
    }
    // Pruning comes after the new copy is in place, so a failed rename costs none of the older
    // ones.
    PruneAside(file);
    return aside;
}

std::optional<std::filesystem::path> Files::KeepCopyAside(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path aside = FreshAsideName(file);
    // The copy is written atomically as well, so a crash leaves no half-written file under a name
    // that looks like a kept copy.
    if (!WriteAtomic(aside, bytes)) return std::nullopt;
    PruneAside(file);
    return aside;
}

int Files::RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    // Links to folders are not followed: what lies behind one is not ours to clean.
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::filesystem::directory_entry& e = *it;
        if (e.is_directory(ec) && !e.is_symlink(ec) && it.depth() + 1 >= kTemporaryDepth) it.disable_recursion_pending();
        const std::string name = e.path().filename().string();
        if (!IsOurTemporary(name) || e.is_symlink(ec) || !e.is_regular_file(ec)) continue;
        std::error_code removeEc;
        if (std::filesystem::remove(e.path(), removeEc)) {
            ++removed;
            StoreLog("removed " + e.path().string() + ", left by a write or download that did not finish", StoreLevel::Info);
        }
    }
    return removed;
}

FileFaultHook Files::SetFaultHook(FileFaultHook hook) {
    std::lock_guard lock(HookMutex());
    // Handing back the old hook lets a test restore it afterwards.
    return std::exchange(Hook(), std::move(hook));
}

}  // namespace engine
