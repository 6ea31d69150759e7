#include "services/server/StatsBackend.h"

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "services/server/UserInfo.h"

namespace Solitaire::Scripts::User_Profile {

engine::Task<std::string> LocalStatsBackend::ReadRecord() {
    co_await engine::NextFrame{};
    if (auto stored = engine::Prefs::Current().FindString(kRecordKey)) co_return *stored;
    UserInfo seed;
    seed.hint = kStartHints;
    seed.undo = kStartUndos;
    co_return seed.ToJson();
}

engine::Task<bool> LocalStatsBackend::WriteRecord(std::string json) {
    co_await engine::NextFrame{};
    engine::Prefs& prefs = engine::Prefs::Current();
    prefs.SetString(kRecordKey, json);
    co_return prefs.Save();
}

engine::Task<bool> LocalStatsBackend::ReportScore(std::string board, std::int64_t score) {
    co_await engine::NextFrame{};
    engine::Log::Info("Leaderboard " + board + " <- " + std::to_string(score) + " (offline)");
    co_return true;
}

}  // namespace Solitaire::Scripts::User_Profile
