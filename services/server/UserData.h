#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Task.h"
#include "services/server/LeaderboardId.h"
#include "services/server/UserInfo.h"

namespace Solitaire::Scripts::User_Profile {

// The play statistics of the device account, hint and undo counts included. Holds no state: every
// operation is one step of the app-wide statistics queue (StatsService), so steps never overlap and
// none of their changes is lost. A screen makes one and keeps it. Every task resumes on the frame
// loop; none needs to be awaited.
class UserData {
public:
    // The record as the last finished step left it; an account without one reads as zeros. Fails
    // (StatsReadError) when the read failed; it never yields a zero record then.
    engine::Task<UserInfo> ReadData();
    // Stores the record; true when stored. Callers need not wait.
    engine::Task<bool> WriteData(UserInfo record);
    // One step: read, raise the board's counter by `score` (and hint and undo by 1), report the new
    // counter to the board beside the queue, write. `none` raises `lose` only and reports nothing. A
    // failed read ends the step with nothing changed.
    engine::Task<> PushScore(LeaderboardId id, std::int32_t score);
    // One step each: read afresh, lower the count by 1 (not below 0), write. The result is the record
    // as written; a failed read fails it with nothing written.
    engine::Task<UserInfo> SpendHint();
    engine::Task<UserInfo> SpendUndo();
    // Opens the leaderboard screen with the five boards.
    void ShowLeaderBoard();

private:
    engine::Task<UserInfo> Change(std::function<void(UserInfo&)> change);
};

// Adds without wrapping past the 32-bit range.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);

}  // namespace Solitaire::Scripts::User_Profile
