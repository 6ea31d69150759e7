#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace CoreGame {

// One promoted app of the play hub.
struct PromoConfig {
    std::string appName;      // shown after "Play " on its hub button
    std::string packageName;  // its app id
    std::string url = "none";

    // Members by name; a missing one keeps its default, other keys are ignored. None when `j` is not
    // an object or a member is not a string.
    static std::optional<PromoConfig> FromJson(const nlohmann::json& j);
    nlohmann::ordered_json ToJson() const;

    friend bool operator==(const PromoConfig&, const PromoConfig&) = default;
};

}  // namespace CoreGame
