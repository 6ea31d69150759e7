/*
 * Builds the active build setting from the stored settings and can switch its three ad unit ids to
 * the defaults.
 */
#include "services/ads/CoreGameConfig.h"

#include "engine/core/Log.h"
#include "engine/store/Settings.h"

namespace CoreGame {

namespace {
// An empty id would only fail every load: keep the default instead.
std::string UnitId(const engine::Settings& s, const char* key, const char* fallback) {
    // The fallback passed here serves a missing key; a key that is present but empty is caught
    // below and logged.
    std::string id = s.GetString(key, fallback);
    if (!id.empty()) return id;
    engine::Log::Warning(std::string(key) + " is empty; using the test unit id");
    return fallback;
}
}  // namespace

CoreGameConfig CoreGameConfig::FromSettings(const engine::Settings& settings) {
    CoreGameConfig c;
    c.currentBuildSetting.packagename = settings.GetString("application_id");
    c.currentBuildSetting.bannerId = UnitId(settings, "ads_banner_unit_id", kTestBannerId);
    c.currentBuildSetting.interId = UnitId(settings, "ads_interstitial_unit_id", kTestInterId);
    c.currentBuildSetting.videoId = UnitId(settings, "ads_rewarded_unit_id", kTestVideoId);
    // This stores a copy, so a later SetAdsTestId or SetCurrentSetting does not change the entry
    // in the list.
    c.androidDatas.push_back(c.currentBuildSetting);
    return c;
}

void CoreGameConfig::SetAdsTestId() {
    currentBuildSetting.bannerId = androidBanner;
    currentBuildSetting.interId = androidInter;
    currentBuildSetting.videoId = androidVideo;
}

}  // namespace CoreGame
