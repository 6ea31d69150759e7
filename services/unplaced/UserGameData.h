#pragma once

// The player's avatar, avatar background, icon and background ids as one record.
// Nothing in the game uses it yet.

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
