/*
 * Keeps the statistics text under one preference key and turns board reports into log lines, each
 * call giving up one frame before it touches anything.
 */
#include "services/server/StatsBackend.h"

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace Solitaire::Scripts::User_Profile {

engine::Task<std::string> LocalStatsBackend::ReadRecord() {
    co_await engine::NextFrame{};
    // A missing preference and an empty saved text look the same to the caller: both read as an
    // empty string.
    co_return engine::Prefs::Current().FindString(kRecordKey).value_or(std::string());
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
