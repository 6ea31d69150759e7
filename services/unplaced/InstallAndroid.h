#pragma once

// The promoted-apps list read over HTTP, with its icons; its only reader is the promo banner.
// Nothing in the game uses it yet.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "services/unplaced/AndroidAppInfo.h"
#include "toolkit/base/Singleton.h"

namespace engine::ui {
class Text;
}

namespace CoreGame {

// The cross-promotion list read over HTTP ("AndroidDataApp": package id and icon address per app),
// with the fallback text of the scene data, and the icons fetched one by one. Also the desktop's
// "is this app installed", the app-store opener and a duration formatter.
class InstallAndroid : public engine::Cloneable<InstallAndroid, Singleton<InstallAndroid>> {
public:
    static constexpr std::size_t kMaxIconBytes = 1 << 20;
    static constexpr int kMaxIconSide = 1024;

    std::string urlListApp;
    std::string datalocal;
    std::vector<AndroidAppInfo> listApp;
    bool leftApp = false;  // set by every pause and resume
    // The store page of an app id, the id appended (setting "app_store_page").
    std::string appStorePage;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    // GET `url`; `success` gets the text, `failure` the error (each only when given).
    engine::Routine Download(std::string url, std::function<void(const std::string&)> success,
                             std::function<void(const std::string&)> failure);
    // The list from `text`, or from the fallback when `text` has no "AndroidDataApp".
    void ReadList(const std::string& text);
    // The apps of an "AndroidDataApp" text in order (elements that are not objects skipped, values
    // that are not text read as empty); none when the text is not an object with that key.
    static std::optional<std::vector<AndroidAppInfo>> ParseAppList(std::string_view text);
    // The fallback list ("load local").
    void LoadLocal(const std::string& error);
    engine::Routine ReadDataLocal();

    static bool isInstallAppAndroid(const std::string& packageName);
    // Opens `appLink`; a second later, unless the game was left meanwhile, the app's store page.
    engine::Routine CheckAppInstalledIphone(std::string appLink, std::int64_t appId);
    // "01h:02m:03s" (hours modulo 24; a negative duration reads as 0).
    static std::string FormatTime(std::int64_t milliseconds);
    static void ShowTime(engine::ui::Text* label, std::int64_t milliseconds);

    // A link the desktop may open: https, or a store's own scheme (market, itms-apps).
    static bool OpenCheckedLink(const std::string& link);
    // An icon's bytes as a sprite: a PNG or JPEG within the size limits; none otherwise.
    static std::shared_ptr<const engine::Sprite> DecodeIcon(std::string_view bytes);

private:
    engine::Task<> Get(std::string url, std::function<void(const std::string&)> success,
                       std::function<void(const std::string&)> failure);
    engine::Routine LoadApps();
    engine::Task<> FetchIcons();
};

}  // namespace CoreGame
