#pragma once

#include <memory>

#include "services/server/NakamaAuthentication.h"
#include "services/server/NakamaClient.h"
#include "services/server/StatsBackend.h"

namespace Solitaire::Scripts::User_Profile {

// The statistics record as the storage object "UserInfo" / "com.orvane.solitaire" (owner-read) of
// the signed-in account, and the reports as leaderboard records, through a new storage or score
// service per call. A session the server refuses (401) is renewed by a device sign-in, once a call.
class ServerStatsBackend : public StatsBackend {
public:
    ServerStatsBackend(std::shared_ptr<Script::KestrinModule::Scripts::NakamaAuthentication> authentication,
                       const Script::KestrinModule::Scripts::NakamaClient& client);

    engine::Task<StoredRecord> ReadRecord() override;
    engine::Task<StatsCall> WriteRecord(std::string json, std::string version) override;
    engine::Task<StatsCall> ReportScore(std::string board, std::int64_t score) override;

private:
    std::shared_ptr<Script::KestrinModule::Scripts::NakamaAuthentication> authentication_;
    Script::KestrinModule::Scripts::NakamaClient client_;  // a copy sharing the one client
};

// Puts the running App's statistics on the game server under `authentication`'s sign-in; the
// changes that wait for it are kept in the data folder and run again whenever the server answers.
void UseServerStatistics(std::shared_ptr<Script::KestrinModule::Scripts::NakamaAuthentication> authentication,
                         const Script::KestrinModule::Scripts::NakamaClient& client);

}  // namespace Solitaire::Scripts::User_Profile
