#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "services/server/LeaderboardId.h"
#include "services/server/StatsService.h"
#include "services/server/UserInfo.h"

namespace Solitaire::Scripts::User_Profile {

// The play statistics of the device account, hint and undo counts included. Holds no state: every
// operation is one step of the app-wide statistics queue (StatsService), so steps never overlap and
// none of their changes is lost. A change the server cannot take now waits, in order, and runs
// again when it can. A screen makes one and keeps it. Every task resumes on the frame loop; none
// needs to be awaited.
class UserData {
public:
    // The record as the last finished step left it; an account without one reads as zeros. Fails
    // (StatsReadError) when the read failed, or when changes still wait for the server; it never
    // yields a zero record then.
    engine::Task<UserInfo> ReadData();
    // Stores the record; true when stored. Callers need not wait.
    engine::Task<bool> WriteData(UserInfo record);
    // One step: read, raise the board's counter by `score` (and hint and undo by 1), write, report
    // the new counter to the board. `none` raises `lose` only and reports nothing. A failed read
    // changes, reports and writes nothing: the step waits.
    engine::Task<StepResult> PushScore(LeaderboardId id, std::int32_t score);
    // One step each: read afresh, lower the count by 1 (not below 0), write.
    engine::Task<StepResult> SpendHint();
    engine::Task<StepResult> SpendUndo();
    // Opens the leaderboard screen with the five boards.
    void ShowLeaderBoard();
};

}  // namespace Solitaire::Scripts::User_Profile
