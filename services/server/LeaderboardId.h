#pragma once

#include <cstdint>
#include <string_view>

namespace Solitaire::Scripts::User_Profile {

// The five leaderboards; a board is reported under the name of its value.
enum class LeaderboardId : std::int32_t {
    none = 0,
    solitaire_most_win = 1,
    solitaire_most_play = 2,
    solitaire_best_score_classic = 3,
    solitaire_best_score_day = 4,
    solitaire_best_score_stage = 5,
};

// "solitaire_most_win" and so on; empty for none and for values outside the enumeration.
constexpr std::string_view LeaderboardName(LeaderboardId id) {
    switch (id) {
        case LeaderboardId::solitaire_most_win: return "solitaire_most_win";
        case LeaderboardId::solitaire_most_play: return "solitaire_most_play";
        case LeaderboardId::solitaire_best_score_classic: return "solitaire_best_score_classic";
        case LeaderboardId::solitaire_best_score_day: return "solitaire_best_score_day";
        case LeaderboardId::solitaire_best_score_stage: return "solitaire_best_score_stage";
        default: return {};
    }
}

}  // namespace Solitaire::Scripts::User_Profile
