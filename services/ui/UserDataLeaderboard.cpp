#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/server/MainModule.h"
#include "services/server/UserData.h"
#include "services/ui/LeaderboardPlaceholder.h"

namespace Solitaire::Scripts::User_Profile {

namespace {

// The boards in screen order with their captions, and the counter each one ranks.
struct Board {
    LeaderboardId id;
    const char* caption;
    std::int32_t UserInfo::*counter;
};
constexpr Board kBoards[] = {
    {LeaderboardId::solitaire_most_win, "MOST OF WIN", &UserInfo::win},
    {LeaderboardId::solitaire_most_play, "MOST OF PLAYED", &UserInfo::played},
    {LeaderboardId::solitaire_best_score_classic, "CLASSIC", &UserInfo::win_classic},
    {LeaderboardId::solitaire_best_score_day, "CHALLENGE", &UserInfo::day_play},
    {LeaderboardId::solitaire_best_score_stage, "STAGE", &UserInfo::win_stage},
};

// Offline there are no other players: the stand-in lists the player's own counters.
engine::Task<> OpenOffline() {
    UserData data;
    UserInfo info = co_await data.ReadData();
    std::string name = "Player";
    if (auto* root = Script::KestrinModule::Scripts::MainModule::Instance())
        if (auto* account = root->NakamaUserInfo(); account && account->user() && !account->user()->displayName.empty())
            name = account->user()->displayName;
    std::vector<CoreGame::Loading::LeaderboardPlaceholder::Row> rows;
    for (const Board& b : kBoards) rows.push_back({b.caption, name, info.*b.counter});
    CoreGame::Loading::LeaderboardPlaceholder::Open(rows);
}

}  // namespace

void UserData::ShowLeaderBoard() {
    OpenOffline();  // runs on; a failed read is logged and shows nothing
}

}  // namespace Solitaire::Scripts::User_Profile
