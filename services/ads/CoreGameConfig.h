#pragma once

#include <string>
#include <vector>

namespace engine {
class Settings;
}

namespace CoreGame {

// The ad network's published test unit ids, the defaults of the three formats.
inline constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kTestInterId = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kTestVideoId = "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* kTestRewardedInterId = "ca-app-pub-3940256099942544/5354046379";

// One build setting. The running game reads bannerId, interId and videoId; the rest serves the
// build tooling.
struct AndroidData {
    std::string packagename;
    std::string company;
    std::string productName;
    std::string version;
    std::string bundlecode;
    int buildCount = 0;
    std::string defiineSymbol;
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    std::string iconGame;  // the icon's texture path
    std::string adsId;
    std::string bannerId;
    std::string interId;
    std::string videoId;
    std::vector<std::string> leaderboardIds;
    bool isDevelopmentBuild = false;
    std::string keystorePath;
    std::string keyaliasName;
};

// A game-server address of the build tooling; nothing in the running game reads it.
class HostInfo {
public:
    bool isSSL = false;
    std::string ip;
    int port = 0;
    std::string privatekey;

    bool IsSSL() const { return isSSL; }
    const std::string& Ip() const { return ip; }
    int Port() const { return port; }
    const std::string& Privatekey() const { return privatekey; }
};

// The build and ads configuration the start-up root carries.
class CoreGameConfig {
public:
    HostInfo hostDev;
    HostInfo hostStagging;
    HostInfo hostProduction;
    std::string definesymbol;
    std::string androidBanner = kTestBannerId;
    std::string androidInter = kTestInterId;
    std::string androidVideo = kTestVideoId;
    AndroidData currentBuildSetting;
    std::vector<AndroidData> androidDatas;
    std::vector<std::string> packagenames;
    std::vector<std::string> pathPackagenames;

    // The configuration of this build: the unit ids "ads_banner_unit_id", "ads_interstitial_unit_id"
    // and "ads_rewarded_unit_id" (the test ids when missing) in the active build setting, whose
    // package name is "application_id".
    static CoreGameConfig FromSettings(const engine::Settings& settings);

    const AndroidData& CurrentBuildSetting() const { return currentBuildSetting; }
    const HostInfo& HostDev() const { return hostDev; }
    const HostInfo& HostStagging() const { return hostStagging; }
    const HostInfo& HostProduction() const { return hostProduction; }
    void SetCurrentSetting(const AndroidData& data) { currentBuildSetting = data; }
    // Puts the three default unit ids into the active build setting.
    void SetAdsTestId();
    void AddPackage() {}
};

}  // namespace CoreGame
