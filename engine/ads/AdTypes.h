#pragma once

// Plain values of the ad network: requests, errors, rewards, sizes and the network's own settings.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Settings;
}

namespace engine::ads {

// What a load asks for.
struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

struct AdError {
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

enum class AdPosition { Top, Bottom };

// Width -1: the full width of the screen (a smart banner).
struct AdSize {
    int width = -1;
    int height = 50;
    static AdSize SmartBanner() { return {-1, 50}; }
};

enum class TagForChildDirectedTreatment { Unspecified, True, False };

struct RequestConfiguration {
    TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
};

struct InitializationStatus {
    bool ready = true;
};

// The events of one ad. Which ones fire depends on the format: a banner and an interstitial never
// report failedToShow or earnedReward. They are called on the network's own thread.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const AdError&)> failedToShow;
    std::function<void()> closed;
    std::function<void(const Reward&)> earnedReward;
};

// How the simulated network behaves, so every road can be seen: every load fails, every show
// fails, or the start callback never comes.
enum class FailureMode { None, Load, Show, Start };

struct NetworkConfig {
    double fillRate = 1.0;          // share of loads that get an ad (0..1)
    double loadDelaySeconds = 0.5;  // real seconds from a load to its answer
    FailureMode failure = FailureMode::None;

    // From the settings "ads_fill_rate", "ads_load_delay_seconds" and "ads_failure_mode" ("none",
    // "load", "show", "start"); values out of range or unknown fall back to the defaults, logged.
    static NetworkConfig FromSettings(const Settings& settings);
};

std::string_view ToString(FailureMode mode);

}  // namespace engine::ads
