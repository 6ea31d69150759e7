/*
 * Converts a promoted app to and from a JSON object, using the same three member names in both
 * directions.
 */
#include "services/ui/PromoConfig.h"

namespace CoreGame {

std::optional<PromoConfig> PromoConfig::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    PromoConfig p;
    for (auto [key, field] : {std::pair{"appName", &p.appName}, std::pair{"packageName", &p.packageName},
                              std::pair{"url", &p.url}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        // Unlike a missing key, a null counts as a wrong type and rejects the whole object.
        if (!it->is_string()) return std::nullopt;
        *field = it->get<std::string>();
    }
    return p;
}

nlohmann::ordered_json PromoConfig::ToJson() const {
    nlohmann::ordered_json j;
    j["appName"] = appName;
    j["packageName"] = packageName;
    j["url"] = url;
    return j;
}

}  // namespace CoreGame
