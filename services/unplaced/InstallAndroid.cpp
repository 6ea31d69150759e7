/*
 * Reads a JSON list of apps over HTTP into listApp and then fetches their icons one after another.
 * Start launches LoadApps; a failed request, or a reply without the expected key, falls back to
 * the text in datalocal. Icons are fetched only after the list has been filled, and each is
 * checked and decoded before it is attached to its entry. The remaining methods stand apart from
 * that flow: they test for an installed app, open links and format durations.
 */
#include "services/unplaced/InstallAndroid.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/net/HttpClient.h"
#include "engine/os/Os.h"
#include "engine/render/ImageIO.h"
#include "engine/store/Settings.h"
#include "engine/ui/Text.h"

namespace CoreGame {

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// A missing key and a value that is not text, such as 5 or null, both give an empty string.
std::string StringAt(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void InstallAndroid::Awake() {
    Singleton<InstallAndroid>::Awake();
    // A page already set on the component wins over the setting.
    if (appStorePage.empty())
        appStorePage = engine::Settings::Current().GetString("app_store_page", "https://apps.apple.com/app/id");
}

void InstallAndroid::Start() { StartCoroutine(LoadApps()); }

void InstallAndroid::OnApplicationPause(bool) { leftApp = true; }

engine::Routine InstallAndroid::Download(std::string url, std::function<void(const std::string&)> success,
                                         std::function<void(const std::string&)> failure) {
    co_await Get(std::move(url), std::move(success), std::move(failure));
}

// Calls at most one of the two callbacks. A reply with a bad status is reported as, say, "HTTP
// 404"; when no reply came, the client's own error text is used.
engine::Task<> InstallAndroid::Get(std::string url, std::function<void(const std::string&)> success,
                                   std::function<void(const std::string&)> failure) {
    engine::net::HttpRequest request;
    request.url = std::move(url);
    const engine::net::HttpResponse r = co_await engine::net::HttpClient::Current().Fetch(std::move(request));
    if (!r.Ok()) {
        const std::string error = r.Replied() ? "HTTP " + std::to_string(r.status) : r.error;
        if (failure) failure(error);
        co_return;
    }
    engine::Log::Info("app list: " + std::to_string(r.body.size()) + " bytes, HTTP status " + std::to_string(r.status));
    if (success) success(r.body);
}

engine::Routine InstallAndroid::LoadApps() {
    engine::Ref<InstallAndroid> self(this);
    // The callbacks hold a reference instead of a plain pointer because the component may be
    // destroyed while the request is under way. The check that follows guards FetchIcons for the
    // same reason.
    co_await Get(urlListApp, [self](const std::string& text) { if (self) self->ReadList(text); },
                 [self](const std::string& error) { if (self) self->LoadLocal(error); });
    if (!self) co_return;
    co_await FetchIcons();
}

std::optional<std::vector<AndroidAppInfo>> InstallAndroid::ParseAppList(std::string_view text) {
    // The last argument turns parse exceptions off: malformed text yields a discarded value, which
    // is not an object and so ends as "no list".
    const nlohmann::json tree = nlohmann::json::parse(text, nullptr, false);
    if (!tree.is_object()) return std::nullopt;
    auto it = tree.find("AndroidDataApp");
    if (it == tree.end()) return std::nullopt;
    std::vector<AndroidAppInfo> list;
    // A key whose value is not an array gives an empty list, not none, so ReadList does not fall
    // back for it. An array holding {"packageName":"a"} and 5 gives one app, with an empty icon
    // address.
    if (it->is_array())
        for (const nlohmann::json& e : *it)
            if (e.is_object()) list.push_back({StringAt(e, "packageName"), StringAt(e, "urlImageAndroid"), nullptr});
    return list;
}

void InstallAndroid::ReadList(const std::string& text) {
    listApp.clear();
    std::optional<std::vector<AndroidAppInfo>> list = ParseAppList(text);
    engine::Log::Info(list ? "app list: " + std::to_string(list->size()) + " apps" : std::string("app list: no apps in the reply"));
    // The fallback is parsed directly and not through LoadLocal, which calls this method and would
    // recurse when the fallback has no list either. In that case listApp stays empty, as cleared
    // above.
    if (!list) list = ParseAppList(datalocal);
    if (list) listApp = std::move(*list);
    for (const AndroidAppInfo& app : listApp) engine::Log::Info(app.packageName + " " + app.urlImageAndroid);
}

void InstallAndroid::LoadLocal(const std::string& error) {
    engine::Log::Info("load local");
    if (!error.empty()) engine::Log::Warning("app list: " + error);
    ReadList(datalocal);
}

engine::Routine InstallAndroid::ReadDataLocal() {
    co_await engine::NextFrame{};
    // The empty error means the fallback is loaded without a warning.
    LoadLocal({});
}

engine::Task<> InstallAndroid::FetchIcons() {
    engine::Ref<InstallAndroid> self(this);
    // By index: a later read may replace the list while a fetch is under way.
    for (size_t i = 0; self && i < listApp.size(); ++i) {
        // This must be a copy: a reference into the list would dangle if the list were replaced
        // during the fetch, and the address is needed afterwards to recognise the entry.
        const std::string url = listApp[i].urlImageAndroid;
        // An empty address fails this test too, so an app without an icon is skipped with a
        // warning and no request.
        if (!StartsWithNoCase(url, "https://")) {
            engine::Log::Warning("app icon of " + listApp[i].packageName + ": not an https address, not fetched");
            continue;
        }
        engine::net::HttpRequest request;
        request.url = url;
        const engine::net::HttpResponse r = co_await engine::net::HttpClient::Current().Fetch(std::move(request));
        std::shared_ptr<const engine::Sprite> icon = r.Ok() ? DecodeIcon(r.body) : nullptr;
        if (!self) co_return;
        // The entry may have changed during the wait. If the list shrank from 5 apps to 2 while
        // icon 3 was loading, or entry 3 now has another address, the icon is dropped instead of
        // landing on the wrong app.
        if (i >= listApp.size() || listApp[i].urlImageAndroid != url) continue;
        if (icon) listApp[i].spriteImage = std::move(icon);
        else engine::Log::Warning("app icon of " + listApp[i].packageName + " not loaded" +
                                  (r.Ok() ? std::string(": not an image within the limits") : ": " + r.error));
    }
}

std::shared_ptr<const engine::Sprite> InstallAndroid::DecodeIcon(std::string_view bytes) {
    // The limit is inclusive: 1048576 bytes pass, one more does not.
    if (bytes.empty() || bytes.size() > kMaxIconBytes) return nullptr;
    // The format is told from the leading bytes, not from the address or a header. Input shorter
    // than a signature just compares unequal, since substr clips to the length there is.
    const bool png = bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
    const bool jpeg = bytes.substr(0, 3) == std::string_view("\xff\xd8\xff", 3);
    if (!png && !jpeg) return nullptr;
    std::optional<engine::Image> image = engine::LoadImageBytes(bytes.data(), bytes.size());
    // A side of 1024 pixels is accepted and 1025 is refused, for width and height alike.
    if (!image || image->Empty() || image->width > kMaxIconSide || image->height > kMaxIconSide) return nullptr;
    auto sprite = engine::Sprite::FromImage(std::move(*image), "app icon");
    sprite->pivotX = sprite->pivotY = 0.5f;
    sprite->pixelsPerUnit = 100.0f;
    return sprite;
}

bool InstallAndroid::isInstallAppAndroid(const std::string& packageName) {
    try {
        return engine::os::IsAppInstalled(packageName);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("exception ") + e.what());
        // A failed query reads the same as an app that is not installed.
        return false;
    }
}

bool InstallAndroid::OpenCheckedLink(const std::string& link) {
    if (!StartsWithNoCase(link, "https://") && !StartsWithNoCase(link, "market://") &&
        !StartsWithNoCase(link, "itms-apps://")) {
        engine::Log::Warning("not a store or https link: not opened");
        return false;
    }
    return engine::os::OpenURL(link);
}

engine::Routine InstallAndroid::CheckAppInstalledIphone(std::string appLink, std::int64_t appId) {
    // The result is ignored, so a refused link still leads on to the store page below.
    OpenCheckedLink(appLink);
    co_await engine::SecondsRealtime{1.0f};
    if (leftApp) {
        leftApp = false;
        engine::Log::Info("left app");
        co_return;
    }
    // The id is appended with no separator, so the page must end exactly where the id belongs. The
    // finished address goes through the same scheme check as any link, since the page can come
    // from the settings.
    OpenCheckedLink(appStorePage + std::to_string(appId));
}

std::string InstallAndroid::FormatTime(std::int64_t milliseconds) {
    // Whole seconds only: 999 ms counts as 0. For 90061000 ms the total is 90061 s, whose 25 hours
    // wrap to 1, with 1501 % 60 = 1 minute and 1 second left, giving "01h:01m:01s".
    const std::int64_t total = std::max<std::int64_t>(milliseconds, 0) / 1000;
    const auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(total / 3600 % 24) + "h:" + two(total / 60 % 60) + "m:" + two(total % 60) + "s";
}

void InstallAndroid::ShowTime(engine::ui::Text* label, std::int64_t milliseconds) {
    if (label) label->text = FormatTime(milliseconds);
}

}  // namespace CoreGame
