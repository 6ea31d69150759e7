#pragma once
// The end of a game pushes one point to a leaderboard; the push runs on by itself on the
// statistics queue, after the pushes started before it.

#include "services/server/LeaderboardId.h"
#include "services/server/UserData.h"

inline void PushOnePoint(Solitaire::Scripts::User_Profile::LeaderboardId id) {
    Solitaire::Scripts::User_Profile::UserData stats;
    stats.PushScore(id, 1);
}
