#include "services/server/StatsBackend.h"

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace Solitaire::Scripts::User_Profile {

engine::Task<StoredRecord> LocalStatsBackend::ReadRecord() {
    co_await engine::NextFrame{};
    co_return StoredRecord{engine::Prefs::Current().FindString(kRecordKey).value_or(std::string()), {}};
}

engine::Task<StatsCall> LocalStatsBackend::WriteRecord(std::string json, std::string) {
    co_await engine::NextFrame{};
    engine::Prefs& prefs = engine::Prefs::Current();
    prefs.SetString(kRecordKey, json);
    // The value is in the store whatever the disk said; a refused save is reported by the store.
    prefs.Save();
    co_return StatsCall::Done;
}

engine::Task<StatsCall> LocalStatsBackend::ReportScore(std::string board, std::int64_t score) {
    co_await engine::NextFrame{};
    engine::Log::Info("Leaderboard " + board + " <- " + std::to_string(score) + " (offline)");
    co_return StatsCall::Done;
}

}  // namespace Solitaire::Scripts::User_Profile
