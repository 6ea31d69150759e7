#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Solitaire::Scripts::User_Profile {

// The play statistics of one account. `hint` and `undo` are the hints and undos the player has
// left; the other counters feed the leaderboards.
struct UserInfo {
    std::int32_t played = 0;
    std::int32_t day_play = 0;
    std::int32_t win_classic = 0;
    std::int32_t win_stage = 0;
    std::int32_t lose = 0;
    std::int32_t win = 0;
    std::int32_t shuffle = 0;
    std::int32_t undo = 0;
    std::int32_t hint = 0;
    std::int32_t score = 0;

    // Compact JSON, members in the order above: {"played":0,"day_play":0,...}.
    std::string ToJson() const;
    // The stored record's reader. Members are taken by name: a missing one stays 0 and unknown ones
    // are ignored. None when the text is not a JSON object or a counter is not a 32-bit whole
    // number, so a bad record is never read as zeros and written back over.
    static std::optional<UserInfo> FromJson(std::string_view text);

    friend bool operator==(const UserInfo&, const UserInfo&) = default;
};

}  // namespace Solitaire::Scripts::User_Profile
