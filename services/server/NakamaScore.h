#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "services/server/NakamaAuthentication.h"
#include "services/server/NakamaClient.h"
#include "services/server/UserLeaderboard.h"

namespace Script::KestrinModule::Scripts {

// Leaderboards under the signed-in account. Each call first asks IsSessionValid.
class NakamaScore {
public:
    NakamaScore(std::shared_ptr<NakamaAuthentication> authentication, const NakamaClient& client);

    // The board's top `lenght` rows in the server's order; none without a session. A failure, a
    // server error reply included, fails the task (ServerCallError for a reply).
    engine::Task<std::optional<std::vector<CoreGame::UserLeaderboard>>> GetHighScore(std::string leaderboardId,
                                                                                     std::int32_t lenght);
    // Writes the account's record: `score`, sub-score 0, no metadata, the board's own operator.
    // False without a session or when no record came back; a failure fails the task.
    engine::Task<bool> ReportHightScore(std::string leaderboardid, std::int64_t score);

    // The session the last call used (a call may outlive this object: it keeps only copies).
    std::shared_ptr<const Session> LastSession() const { return *session_; }

private:
    std::shared_ptr<std::shared_ptr<const Session>> session_ = std::make_shared<std::shared_ptr<const Session>>();
    std::shared_ptr<NakamaAuthentication> authentication_;
    std::shared_ptr<engine::net::GameServerClient> client_;
};

}  // namespace Script::KestrinModule::Scripts
