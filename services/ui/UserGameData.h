#pragma once

#include <string>

namespace CoreGame {

// A player's avatar and background choices; nothing in the game uses it yet.
struct UserGameData {
    std::string avatarId;
    std::string avatarBgId;
    std::string iconId;
    std::string bgId;

    UserGameData() = default;
    UserGameData(std::string avatarId, std::string avatarBgId, std::string iconId, std::string bgId);
    void SetData(std::string avatarId, std::string avatarBgId, std::string iconId, std::string bgId);
    // {"avatarId":"…","avatarBgId":"…","iconId":"…","bgId":"…"}, in that order.
    std::string UserDataToJson() const;
};

}  // namespace CoreGame
