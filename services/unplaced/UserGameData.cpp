/*
 * Holds four ids and writes them as one JSON object; the constructor fills them through SetData.
 */
#include "services/unplaced/UserGameData.h"

#include <nlohmann/json.hpp>

namespace CoreGame {

UserGameData::UserGameData(std::string avatarId, std::string avatarBgId, std::string iconId, std::string bgId) {
    SetData(std::move(avatarId), std::move(avatarBgId), std::move(iconId), std::move(bgId));
}

void UserGameData::SetData(std::string avatarId_, std::string avatarBgId_, std::string iconId_, std::string bgId_) {
    avatarId = std::move(avatarId_);
    avatarBgId = std::move(avatarBgId_);
    iconId = std::move(iconId_);
    bgId = std::move(bgId_);
}

std::string UserGameData::UserDataToJson() const {
    // The ordered type keeps insertion order; the plain json type would sort the keys and put
    // avatarBgId before avatarId. On dump, text that is not valid UTF-8 throws.
    nlohmann::ordered_json j;
    j["avatarId"] = avatarId;
    j["avatarBgId"] = avatarBgId;
    j["iconId"] = iconId;
    j["bgId"] = bgId;
    return j.dump();
}

}  // namespace CoreGame
