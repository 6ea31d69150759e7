#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Task.h"

namespace Solitaire::Scripts::User_Profile {

// A statistics read that failed (no network, a server error): never taken for a missing record.
class StatsReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the statistics record and the leaderboards live. The game-server client implements it
// (storage object "UserInfo" / "com.orvane.solitaire", owner-read; leaderboard records); until it
// exists the local stand-in below keeps everything on the device.
class StatsBackend {
public:
    virtual ~StatsBackend() = default;
    // The stored record's text, empty when the account has none yet; fails with StatsReadError.
    virtual engine::Task<std::string> ReadRecord() = 0;
    // Stores the text; false when the write was refused or failed.
    virtual engine::Task<bool> WriteRecord(std::string json) = 0;
    // Reports a counter's new value to a board (sub-score 0); false when refused.
    virtual engine::Task<bool> ReportScore(std::string board, std::int64_t score) = 0;
};

// Stand-in when no server is set: the record is one string preference, saved at every write;
// reports are logged only. A device without a record reads as none (all zeros), as a new account
// does. Each call resumes one frame later, as a network reply would.
class LocalStatsBackend : public StatsBackend {
public:
    static constexpr const char* kRecordKey = "LOCAL_USER_STATS";

    engine::Task<std::string> ReadRecord() override;
    engine::Task<bool> WriteRecord(std::string json) override;
    engine::Task<bool> ReportScore(std::string board, std::int64_t score) override;
};

}  // namespace Solitaire::Scripts::User_Profile
