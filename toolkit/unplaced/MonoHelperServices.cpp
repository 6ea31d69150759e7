/*
 * Gathers free-standing helpers for mail links, downloads, images, dates, text files and scene
 * queries on top of the engine's services. Caller-supplied file paths pass through
 * PathInDataFolder before the disk is touched, and both CSV parsers finish in NonEmpty. The two
 * downloads are coroutines that report through callbacks, while the other helpers answer at once,
 * mostly with null, none or false on failure. Little state is kept here: InternetReachable is a
 * replaceable hook, and first-launch marks live in Prefs.
 */
#include "toolkit/unplaced/MonoHelperServices.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/net/HttpClient.h"
#include "engine/os/Os.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderers.h"
#include "engine/render/Sprite.h"
#include "engine/render/Viewport.h"
#include "engine/store/Files.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "toolkit/FileUtilities.h"

namespace MonoHelper {

std::function<bool()> InternetReachable = [] { return true; };

namespace {

std::string DeviceModel() {
    utsname u{};
    if (uname(&u) != 0) return "Desktop";
    return std::string("Desktop ") + u.machine;
}

std::string OperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

// Pads to at least two digits and never cuts: 7 gives "07", 100 gives "100". The buffer has room
// for the longest 64-bit value with its sign.
std::string Pad2(long long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}

// The first piece goes before the empty ones are removed, so a blank first line counts as the
// dropped one: "", "a", "b" leaves "a" and "b".
std::vector<std::string> NonEmpty(std::vector<std::string> pieces, bool dropFirst) {
    if (dropFirst && !pieces.empty()) pieces.erase(pieces.begin());
    std::erase_if(pieces, [](const std::string& s) { return s.empty(); });
    return pieces;
}

}  // namespace

bool EmailUs(std::string_view senderAddress, std::string_view message) {
    const engine::Settings& settings = engine::Settings::Current();
    const std::string support = settings.GetString(kSupportMailSetting);
    if (support.empty()) {
        engine::Log::Error("EmailUs: no support address (setting support_mail)");
        return false;
    }
    const std::string app = settings.GetString(kAppNameSetting, "Klondike");
    // The body is put together as plain text and escaped once as a whole below, so line breaks or
    // "&" in the message cannot end the body field early.
    std::string body = "From: " + std::string(senderAddress) + "\nVer: " + settings.GetString(kAppVersionSetting, "1.0") +
                       "\nModel: " + DeviceModel() + "\nOS: " + OperatingSystem() + "\n\nContent: " + std::string(message);
    // Only an address goes in front of the query, never more fields.
    const bool plain = std::all_of(support.begin(), support.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("@._+-").find(c) != std::string_view::npos;
    });
    if (!plain) {
        engine::Log::Error("EmailUs: the support address is not a plain address");
        return false;
    }
    return engine::os::OpenURL("mailto:" + support + "?subject=" + MyEscapeURL(app + " Feedbacks") +
                               "&body=" + MyEscapeURL(body));
}

// Works byte by byte, so a UTF-8 character becomes several escapes: "é" gives "%C3%A9", and "a
// b&c" gives "a%20b%26c".
std::string MyEscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Where char is signed, a byte above 127 would be negative and the shift below would index
        // outside kHex.
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(ch);
        } else if (c == ' ') {
            out += "%20";
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::optional<std::filesystem::path> PathInDataFolder(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(engine::Files::DataDir(), ec);
    if (ec) return std::nullopt;
    // Links and ".." are resolved before the comparison, so the test sees where the path really
    // leads. The weak form accepts a tail that does not exist yet, which CheckAndCreateDirectory
    // relies on.
    const fs::path full = fs::weakly_canonical(path.is_absolute() ? path : root / path, ec);
    if (ec) return std::nullopt;
    // Inside means the root's elements are a prefix of the path's.
    auto r = root.begin(), f = full.begin();
    // Whole elements are compared, not characters: with the root "/a/data", the path "/a/data2/x"
    // is refused although its text starts the same. The root itself passes.
    for (; r != root.end(); ++r, ++f) {
        if (r->empty()) continue;  // a trailing separator
        if (f == full.end() || *r != *f) {
            engine::Log::Error("refused a path outside the data folder: " + path.string());
            return std::nullopt;
        }
    }
    return full;
}

std::shared_ptr<engine::Texture> LoadPNG(const std::string& filePath) {
    const auto path = PathInDataFolder(filePath);
    if (!path) return nullptr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*path, ec)) return nullptr;
    std::optional<engine::Image> image = engine::LoadImageFile(path->string());
    if (!image) return nullptr;
    return engine::Texture::Create(std::move(*image), path->filename().string());
}

// The parameters are taken by value because the coroutine suspends during the fetch; references to
// the caller's strings or callbacks could dangle by the time it resumes. A failed request and
// undecodable bytes both leave the texture null, and the callback still runs.
engine::Routine DownloadTexture(std::string url, std::function<void(std::shared_ptr<engine::Texture>)> callback) {
    engine::net::HttpRequest request;
    request.url = std::move(url);
    const engine::net::HttpResponse response = co_await engine::net::HttpClient::Current().Fetch(std::move(request));
    std::shared_ptr<engine::Texture> texture;
    if (response.Ok()) {
        if (auto image = engine::LoadImageBytes(response.body.data(), response.body.size()))
            texture = engine::Texture::Create(std::move(*image));
    }
    if (callback) callback(std::move(texture));
}

std::shared_ptr<engine::Sprite> SpriteFromTexture(std::shared_ptr<engine::Texture> texture) {
    auto sprite = engine::Sprite::FromTexture(std::move(texture));
    sprite->pivotX = 0.0f;
    sprite->pivotY = 0.0f;
    return sprite;
}

// Builds and rasterizes a fresh draw list in software instead of reading back what is on the
// screen.
std::optional<std::string> TakeScreenshot() {
    const engine::Viewport vp = engine::Viewport::Current();
    engine::DrawList list;
    engine::BuildDrawList(list, vp.scale);
    engine::Image frame;
    engine::SoftwareRenderer::Rasterize(list, vp, frame);
    // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 touches alpha
    // alone.
    for (std::size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
    const std::string path = FileUtilities::GetWritablePath("Screenshot.png");
    std::string error;
    if (!engine::SavePng(frame, path, &error)) {
        engine::Log::Error("TakeScreenshot: " + error);
        return std::nullopt;
    }
    return path;
}

engine::DateTime UnixTimeToDateTime(std::int64_t milliseconds) {
    using namespace std::chrono;
    const std::int64_t secs = milliseconds / 1000;
    const sys_seconds t{seconds(secs)};
    // Rounding down, not toward zero, keeps the time of day non-negative before 1970: -1 second
    // falls on 1969-12-31 with 23:59:59 left over.
    const sys_days d = floor<days>(t);
    const year_month_day ymd(d);
    const hh_mm_ss<seconds> tod(t - d);
    engine::DateTime out;
    out.year = static_cast<int>(ymd.year());
    out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    out.hour = static_cast<int>(tod.hours().count());
    out.minute = static_cast<int>(tod.minutes().count());
    out.second = static_cast<int>(tod.seconds().count());
    // Sunday is 0 and Saturday 6, while dayOfYear below counts from 1. For 86400000 ms, which is
    // Friday 1970-01-02, they are 5 and 2.
    out.dayOfWeek = static_cast<int>(weekday(d).c_encoding());
    out.dayOfYear = static_cast<int>((d - sys_days(ymd.year() / January / 1)).count()) + 1;
    return out;
}

namespace {
// Week of year with weeks from Monday and week 1 the first with at least four days; days before
// week 1 belong to the last week of the year before.
int WeekOfYearFirstFourDay(std::chrono::sys_days d) {
    using namespace std::chrono;
    const year_month_day ymd(d);
    const int dayOfYear = static_cast<int>((d - sys_days(ymd.year() / January / 1)).count());  // 0-based
    const int dayOfWeek = static_cast<int>(weekday(d).c_encoding());                             // 0 = Sunday
    // Weekday of January 1, found by stepping back from the date; the extra +7 and % 7 bring a
    // negative remainder into 0..6.
    const int jan1 = ((dayOfWeek - dayOfYear % 7) % 7 + 7) % 7;
    // Days from January 1 to the first Monday. At 4 to 6 the days before that Monday already form
    // a week of four or more, so week 1 began on the Monday before and the offset turns negative.
    int offset = (1 - jan1 + 14) % 7;
    if (offset != 0 && offset >= 4) offset -= 7;
    const int day = dayOfYear - offset;
    if (day >= 0) return day / 7 + 1;
    // The date lies before week 1, so the last day of the previous year is asked instead. For
    // 2021-01-03, dayOfYear is 2 and offset 3, giving -1; the call for 2020-12-31 then returns 53.
    return WeekOfYearFirstFourDay(d - days(dayOfYear + 1));
}
}  // namespace

int GetWeekOfYear(std::chrono::year_month_day date) {
    using namespace std::chrono;
    sys_days d(date);
    const unsigned wd = weekday(d).c_encoding();
    // Monday to Wednesday move to Thursday to Saturday of the same week, because a week belongs to
    // the year that holds its Thursday. 2024-12-30 becomes 2025-01-02 and gives week 1; unshifted
    // it would give 53.
    if (wd >= 1 && wd <= 3) d += days(3);
    return WeekOfYearFirstFourDay(d);
}

std::string GetTimeSpanString(std::chrono::seconds span) {
    const long long total = span.count();
    // 93784 seconds split into 1, 2, 3 and 4 and print as "1d 2h 3m", the seconds being left out
    // from one day on. A negative span has no positive part and ends as "0s".
    const long long d = total / 86400, h = total / 3600 % 24, m = total / 60 % 60, s = total % 60;
    std::string out;
    if (d > 0) out += std::to_string(d) + "d ";
    if (h > 0) out += std::to_string(h) + "h ";
    if (m > 0) out += std::to_string(m) + "m ";
    if (d == 0 && s > 0) out += std::to_string(s) + "s ";
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out.empty() ? "0s" : out;
}

std::optional<std::string> GetMonthName(int month, int year, std::string_view format) {
    static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    if (month < 1 || month > 12) {
        engine::Log::Error("(GetMonthName) error!");
        return std::nullopt;
    }
    if (year <= 0) year = engine::Clock::LocalNow().year;
    const std::string name = kMonths[month - 1];
    std::string out;
    // Reads the format in runs of one repeated character, the run's length choosing the form. For
    // March 2024, "MM/dd/yy" gives "03/01/24" and "MMM yyyy" gives "Mar 2024". There is no
    // quoting: an M, y or d inside literal text is replaced too.
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        if (c == 'M') {
            out += run >= 4 ? name : run == 3 ? name.substr(0, 3) : run == 2 ? Pad2(month) : std::to_string(month);
        } else if (c == 'y') {
            out += run <= 2 ? Pad2(year % 100) : std::to_string(year);
        } else if (c == 'd') {
            out += run == 1 ? "1" : "01";
        } else {
            out.append(run, c);
        }
        i += run;
    }
    return out;
}

void SetColorAlpha(engine::GameObject* object, float alpha) {
    engine::ui::Graphic* g = nullptr;
    // A null object and one with neither image nor label end in the same logged return.
    if (object) {
        g = object->GetComponent<engine::ui::Image>();
        if (!g) g = object->GetComponent<engine::ui::Text>();
    }
    if (!g) {
        engine::Log::Error("SetImageAlpha: Null!");
        return;
    }
    g->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

namespace {
std::string FirstLaunchKey(std::string_view name) { return std::string(name) + "_first_launch_pref_string"; }
}  // namespace

// A missing mark reads as 1, so a name counts as a first launch until SetIsFirstLaunchDone stores
// 0 under the same key.
bool IsFirstLaunch(std::string_view name) { return engine::Prefs::Current().GetInt(FirstLaunchKey(name), 1) == 1; }
void SetIsFirstLaunchDone(std::string_view name) { engine::Prefs::Current().SetInt(FirstLaunchKey(name), 0); }

std::optional<std::vector<std::string>> ReadCSV(const std::string& filePath, bool dropFirstLine) {
    const auto path = PathInDataFolder(filePath);
    // A refused path and an unreadable file both become an empty optional and share the error
    // below.
    std::optional<std::string> text = path ? engine::Files::Read(*path) : std::nullopt;
    if (!text) {
        engine::Log::Error("(ReadCSV) Not found find at: " + filePath);
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text->size(); ++i) {
        const char c = (*text)[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            // A moved-from string has unspecified contents, so it is cleared before it collects
            // the next line.
            line.clear();
            // The line feed of a CR LF pair is skipped so that the pair counts as one line end.
            if (c == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n') ++i;
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return NonEmpty(std::move(lines), dropFirstLine);
}

// Only line feeds split here, so unlike in ReadCSV a carriage return stays at the end of its
// piece.
std::optional<std::vector<std::string>> ReadCSVFromText(std::string_view text, bool dropFirstLine) {
    if (text.empty()) {
        engine::Log::Error("(ReadCSVFromText) Text is null!");
        return std::nullopt;
    }
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        pieces.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return NonEmpty(std::move(pieces), dropFirstLine);
}

std::optional<std::vector<std::string>> ReadCSVFromResources(std::string_view resourcePath, bool dropFirstLine) {
    const auto text = engine::Resources<std::string>::Load(resourcePath);
    // A missing resource is passed on as empty text and so gets the same logged none. The view
    // stays valid because text holds the string until the call returns.
    return ReadCSVFromText(text ? std::string_view(*text) : std::string_view(), dropFirstLine);
}

std::string GetProjectPath() {
    std::string p = engine::Files::DataDir().string();
    if (p.empty() || p.back() != '/') p.push_back('/');
    return p;
}
std::string GetAssetsPath() { return GetProjectPath() + "Assets/"; }
std::string GetResourcesPath() { return GetAssetsPath() + "Resources/"; }

bool CheckAndCreateDirectory(const std::string& path) {
    const auto dir = PathInDataFolder(path);
    if (!dir) return false;
    std::error_code ec;
    if (std::filesystem::is_directory(*dir, ec)) return true;
    // This call sets ec anew, so whatever the directory test left in it does not count as a
    // failure.
    std::filesystem::create_directories(*dir, ec);
    if (ec) engine::Log::Error("CheckAndCreateDirectory: " + ec.message());
    return !ec;
}

// At most one of the two callbacks runs, and it runs once. The reachability check comes before any
// request is built, and an empty InternetReachable counts as reachable.
engine::Routine DownloadFileCoroutine(std::string url, std::function<void(std::string)> success,
                                      std::function<void(std::string)> failure) {
    if (InternetReachable && !InternetReachable()) {
        if (failure) failure("No Internet");
        co_return;
    }
    engine::net::HttpRequest request;
    request.url = std::move(url);
    engine::net::HttpResponse response = co_await engine::net::HttpClient::Current().Fetch(std::move(request));
    if (!response.Ok()) {
        // The client's own error text is preferred; without one the status is reported, such as
        // "HTTP 404".
        const std::string error = !response.error.empty() ? response.error
                                                          : "HTTP " + std::to_string(response.status);
        if (failure) failure(error);
    } else if (response.body.empty()) {
        if (failure) failure("(DownloadFileCoroutine) File empty!");
    } else if (success) {
        success(std::move(response.body));
    }
}

std::unique_ptr<std::istream> GenerateStreamFromString(std::string_view text) {
    // The stream owns a copy of the text, so it may outlive the caller's view.
    return std::make_unique<std::istringstream>(std::string(text));
}

bool IsHomeScene(std::string_view sceneName) {
    if (sceneName.empty()) {
        engine::Log::Error("IsHomeScene error!");
        return false;
    }
    const engine::Scene* scene = engine::SceneManager::GetSceneByName(sceneName);
    return scene && scene->isLoaded();
}

void ActiveEventSystem(bool on) {
    // Looked up each time: the system belongs to the running App, which tests make anew.
    if (engine::ui::EventSystem* es = engine::ui::EventSystem::Current()) es->enabled = on;
}

// 65 gives "1:05", 3599 gives "59:59" and 3600 gives "01:00:00"; negative input is shown as
// "0:00".
std::string ConvertTimeToString(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h == 0) return std::to_string(m) + ":" + Pad2(s);
    return Pad2(h) + ":" + Pad2(m) + ":" + Pad2(s);
}

}  // namespace MonoHelper
