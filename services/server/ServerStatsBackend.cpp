/*
 * Keeps the player's statistics as one storage object and reports scores to leaderboards. Each
 * method makes a temporary NakamaStorage or NakamaScore, whose tasks hold their own copies of the
 * pointers and so outlive it. UseServerStatistics installs this backend in the statistics service.
 */
#include "services/server/ServerStatsBackend.h"

#include <exception>

#include "services/server/AdminConstant.h"
#include "services/server/NakamaScore.h"
#include "services/server/NakamaStorage.h"
#include "services/server/StatsService.h"

namespace Solitaire::Scripts::User_Profile {

using Script::KestrinModule::Scripts::NakamaScore;
using Script::KestrinModule::Scripts::NakamaStorage;
using Script::KestrinModule::Scripts::READ_PERM;
using Sample::Admin::AdminConstant;

namespace {
// A separate coroutine because the try has to surround the co_await. Taking the storage by value
// keeps it in the frame.
engine::Task<std::string> ReadFrom(NakamaStorage storage) {
    try {
        std::string text = co_await storage.ReadObject(AdminConstant::Collection_UserInfo, AdminConstant::Key_SolitaireOrvane);
        co_return text;
    } catch (const std::exception& e) {
        // Translates the storage error into the statistics one and keeps its text. An empty record
        // is no error and passes through as an empty string.
        throw StatsReadError(e.what());
    }
}
}  // namespace

ServerStatsBackend::ServerStatsBackend(
    std::shared_ptr<Script::KestrinModule::Scripts::NakamaAuthentication> authentication,
    const Script::KestrinModule::Scripts::NakamaClient& client)
    : authentication_(std::move(authentication)), client_(client) {}

engine::Task<std::string> ServerStatsBackend::ReadRecord() { return ReadFrom(NakamaStorage(authentication_, client_)); }

engine::Task<bool> ServerStatsBackend::WriteRecord(std::string json) {
    // Owner-only reading is enough, since ReadRecord asks for the signed-in account's own object.
    return NakamaStorage(authentication_, client_)
        .WriteObjects(AdminConstant::Collection_UserInfo, AdminConstant::Key_SolitaireOrvane, std::move(json),
                      READ_PERM::OWNER_READ);
}

engine::Task<bool> ServerStatsBackend::ReportScore(std::string board, std::int64_t score) {
    return NakamaScore(authentication_, client_).ReportHightScore(std::move(board), score);
}

void UseServerStatistics(std::shared_ptr<Script::KestrinModule::Scripts::NakamaAuthentication> authentication,
                         const Script::KestrinModule::Scripts::NakamaClient& client) {
    // Ownership of the new backend passes to the service.
    StatsService::Current().SetBackend(std::make_unique<ServerStatsBackend>(std::move(authentication), client));
}

}  // namespace Solitaire::Scripts::User_Profile
