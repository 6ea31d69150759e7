#include "engine/os/Os.h"

#include <fcntl.h>
#include <gio/gdesktopappinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <random>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/store/Files.h"

namespace engine::os {
namespace {

std::function<bool(const std::string&)> g_opener;
std::function<bool(const std::string&)> g_appQuery;
bool g_keepAwake = false;

// Forks twice: the middle process exits at once and is reaped below, while the inner one is
// orphaned and becomes the opener. The game therefore waits only briefly, and the exit code it
// reads tells whether the second fork worked.
bool LaunchOpener(const std::string& url) {
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // Detach from the game: a second fork so the opener is not our zombie.
        pid_t inner = fork();
        if (inner != 0) _exit(inner < 0 ? 1 : 0);
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            // All three standard streams go to /dev/null, so the opener neither reads the game's
            // input nor writes into its output.
            dup2(devnull, 0);
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
        // Reached only when execlp fails. _exit skips the exit handlers and buffered output copied
        // from the game, which must not run a second time.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whether the desktop has an application for the link's scheme. The opener is detached, so its
// own failure is never seen: a store link (market:, itms-apps:) with no handler would be dropped
// without a word. Web links are left to the opener, which also falls back to a browser it finds.
bool DesktopHandles(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos) return true;  // not a URI: xdg-open takes it as a file
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (scheme == "http" || scheme == "https" || scheme == "file") return true;
    GAppInfo* app = g_app_info_get_default_for_uri_scheme(scheme.c_str());
    if (!app) return false;
    g_object_unref(app);
    return true;
}

// A UUID in its 36-character form, or the 32 hex digits that older installs stored (kept, since
// the server account hangs on it).
bool ValidId(const std::string& s) {
    if (s.size() == 32) return std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    return IsUuid(s);
}

}  // namespace

bool IsUuid(std::string_view s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

bool OpenURL(std::string_view url) {
    std::string u(url);
    bool bad = u.empty() || u[0] == '-';
    for (unsigned char c : u) bad = bad || c < 0x21 || c == 0x7f;
    if (bad) {
        Log::Warning("OpenURL refused a malformed link");
        return false;
    }
    const bool ok = g_opener ? g_opener(u) : DesktopHandles(u) && LaunchOpener(u);
    if (!ok) Log::Warning("OpenURL: the desktop could not open " + u);
    return ok;
}

void SetUrlOpener(std::function<bool(const std::string&)> opener) { g_opener = std::move(opener); }

void SetKeepScreenAwake(bool on) { g_keepAwake = on; }
bool KeepScreenAwake() { return g_keepAwake; }

void Quit() {
    if (App* app = App::Current()) app->Quit();
}

bool IsPackageId(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    int parts = 0;
    size_t start = 0;
    while (start <= id.size()) {
        // Without a further dot the part runs to the end of the id. "com.example" gives parts at 0
        // and 4, then start becomes 12, past the size of 11, and the loop ends. For "com." start
        // equals the size, so one more pass sees an empty part and refuses it.
        const size_t end = std::min(id.find('.', start), id.size());
        const std::string_view part = id.substr(start, end - start);
        if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0]))) return false;
        for (char c : part)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
        ++parts;
        start = end + 1;
    }
    return parts >= 2;
}

namespace {
// The desktop's entry for an app id; null when there is none.
GDesktopAppInfo* DesktopEntry(const std::string& id) {
    const std::string file = id + ".desktop";
    return g_desktop_app_info_new(file.c_str());
}
}  // namespace

bool IsAppInstalled(std::string_view packageName) {
    const std::string id(packageName);
    if (!IsPackageId(id)) return false;
    // The replacement query sees only well-formed ids. LaunchApp does not consult it.
    if (g_appQuery) return g_appQuery(id);
    GDesktopAppInfo* info = DesktopEntry(id);
    if (!info) return false;
    g_object_unref(info);
    return true;
}

bool LaunchApp(std::string_view packageName) {
    const std::string id(packageName);
    if (!IsPackageId(id)) return false;
    GDesktopAppInfo* info = DesktopEntry(id);
    if (!info) return false;
    GError* error = nullptr;
    const bool ok = g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &error);
    if (error) {
        Log::Warning(std::string("could not start ") + id + ": " + error->message);
        g_error_free(error);
    }
    g_object_unref(info);
    return ok;
}

void SetAppQuery(std::function<bool(const std::string&)> query) { g_appQuery = std::move(query); }

namespace {

std::string NewDeviceId() {
    std::random_device rd;
    unsigned char bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const uint32_t v = rd();
        for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<unsigned char>(v >> (k * 8));
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4: random
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += hex[bytes[i] >> 4];
        id += hex[bytes[i] & 15];
    }
    return id;
}

// An id is a line of 36 characters at most (with what whitespace follows it); a file larger than
// this is not one.
constexpr std::size_t kMaxDeviceIdBytes = 64 * 1024;

std::optional<std::string> ReadOrMakeDeviceId(const std::filesystem::path& file) {
    std::error_code ec;
    const auto st = std::filesystem::symlink_status(file, ec);
    if (std::filesystem::exists(st) && !std::filesystem::is_regular_file(std::filesystem::status(file, ec))) {
        Log::Warning("device_id " + file.string() + " is not a file; left as it is, no sign-in this run");
        return std::nullopt;
    }
    const ReadResult read = Files::ReadUpTo(file, kMaxDeviceIdBytes);
    if (read.status == ReadStatus::Unreadable) {
        Log::Warning("cannot read device_id " + file.string() + " (" + read.error +
                     "); left as it is, no sign-in this run");
        return std::nullopt;
    }
    if (read.status != ReadStatus::Missing) {
        std::string id = read.status == ReadStatus::Ok ? read.bytes : std::string();
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
        if (read.status == ReadStatus::Ok && ValidId(id)) return id;
        // Kept for whoever wants the old account back; without a copy it is not replaced.
        const std::optional<std::filesystem::path> aside = Files::KeepAside(file);
        if (!aside) {
            Log::Warning("device_id " + file.string() + " is damaged and could not be kept aside; left as it is, "
                         "no sign-in this run");
            return std::nullopt;
        }
        Log::Warning("device_id was damaged; kept as " + aside->string() + ", making a new one");
    }
    std::string id = NewDeviceId();
    if (!Files::WriteAtomic(file, id)) Log::Warning("device_id could not be stored; it holds for this run only");
    return id;
}

}  // namespace

std::optional<std::string> DeviceUniqueIdentifier(const std::filesystem::path& dataFolder) {
    // Asked once a run per folder: the answer, a missing one included, holds for the run.
    static std::map<std::filesystem::path, std::optional<std::string>> made;
    const std::filesystem::path file = dataFolder / "device_id";
    if (auto it = made.find(file); it != made.end()) return it->second;
    return made[file] = ReadOrMakeDeviceId(file);
}

}  // namespace engine::os
