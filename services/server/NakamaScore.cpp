/*
 * Reads and writes leaderboard records with the signed-in account's token. The public methods pass
 * copies of their members to the coroutines List and Report, which obtain a session, note it for
 * LastSession and then send one request. A missing session ends in an empty or false result, while
 * a missing client or an error reply throws inside the task.
 */
#include "services/server/NakamaScore.h"

#include <stdexcept>

namespace Script::KestrinModule::Scripts {

namespace {

using Client = std::shared_ptr<engine::net::GameServerClient>;
using Auth = std::shared_ptr<NakamaAuthentication>;
using Last = std::shared_ptr<std::shared_ptr<const Session>>;

ApiResponseException ToApi(const engine::net::ServerError& e) { return {e.httpStatus, e.grpcCode, e.message}; }

engine::Task<std::optional<std::vector<CoreGame::UserLeaderboard>>> List(Auth auth, Client client, Last last,
                                                                          std::string board, std::int32_t limit) {
    std::shared_ptr<const Session> session = co_await auth->IsSessionValid();
    *last = session;
    // The slot was written first, so after this exit LastSession gives null and not the session of
    // an earlier call.
    if (!session) co_return std::nullopt;
    if (!client) throw std::runtime_error("no game-server client");
    auto result = co_await client->ListLeaderboardRecords(session->token, board, limit);
    // The exception keeps both status codes; its text is the server's message, or for an empty one
    // a line such as "server error 500".
    if (!result.Ok()) throw ServerCallError(ToApi(*result.error));
    std::vector<CoreGame::UserLeaderboard> rows;
    for (const auto& r : *result.value) rows.push_back({r.ownerId, r.rank, r.username, r.score, {}});
    co_return rows;
}

engine::Task<bool> Report(Auth auth, Client client, Last last, std::string board, std::int64_t score) {
    std::shared_ptr<const Session> session = co_await auth->IsSessionValid();
    *last = session;
    if (!session) co_return false;
    if (!client) throw std::runtime_error("no game-server client");
    auto result = co_await client->WriteLeaderboardRecord(session->token, board, score, 0);
    if (!result.Ok()) throw ServerCallError(ToApi(*result.error));
    // A successful reply can still carry no record, so this tests the inner optional and not the
    // reply itself.
    co_return result.value->has_value();
}

}  // namespace

NakamaScore::NakamaScore(std::shared_ptr<NakamaAuthentication> authentication, const NakamaClient& client)
    : authentication_(std::move(authentication)), client_(client.ClientGame()) {}

engine::Task<std::optional<std::vector<CoreGame::UserLeaderboard>>> NakamaScore::GetHighScore(std::string leaderboardId,
                                                                                              std::int32_t lenght) {
    // Copying session_ shares the slot, so the task can still write to it after this object is
    // gone.
    return List(authentication_, client_, session_, std::move(leaderboardId), lenght);
}

engine::Task<bool> NakamaScore::ReportHightScore(std::string leaderboardid, std::int64_t score) {
    return Report(authentication_, client_, session_, std::move(leaderboardid), score);
}

}  // namespace Script::KestrinModule::Scripts
