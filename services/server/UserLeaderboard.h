#pragma once

#include <string>

namespace CoreGame {

// One leaderboard row as the server's texts; `subscore` is filled by the leaderboard screen.
struct UserLeaderboard {
    std::string userid;
    std::string rank;
    std::string name;
    std::string score;
    std::string subscore;
};

}  // namespace CoreGame
