#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Task.h"

namespace Solitaire::Scripts::User_Profile {

// A statistics read that failed: never taken for a missing record. `lasting` when trying again
// would not help (the server refused for good, or the stored record is not ours to read); else the
// server could not be reached, timed out or failed, and the same read may work later.
class StatsReadError : public std::runtime_error {
public:
    explicit StatsReadError(const std::string& what, bool lasting = false)
        : std::runtime_error(what), lasting(lasting) {}
    bool lasting = false;
};

// The stored record's text (empty when the account has none yet) and the version that a
// conditional write names (empty when there is none).
struct StoredRecord {
    std::string text;
    std::string version;
};

// How a write or a report ended.
enum class StatsCall {
    Done,
    Later,     // not reached, timed out, a server error or a session that could not be renewed
    Refused,   // the server said no, and would say it again
    Conflict,  // a conditional write found another version stored
};

// Where the statistics record and the leaderboards live. The game-server client implements it
// (storage object "UserInfo" / "com.orvane.solitaire", owner-read; leaderboard records); without a
// server the local stand-in below keeps everything on the device.
class StatsBackend {
public:
    virtual ~StatsBackend() = default;
    // The stored record; fails with StatsReadError.
    virtual engine::Task<StoredRecord> ReadRecord() = 0;
    // Stores the text: whatever is stored for an empty `version`, only when none is stored for "*",
    // else only over that version.
    virtual engine::Task<StatsCall> WriteRecord(std::string json, std::string version) = 0;
    // Reports a counter's new value to a board (sub-score 0).
    virtual engine::Task<StatsCall> ReportScore(std::string board, std::int64_t score) = 0;
};

// Stand-in when no server is set: the record is one string preference, saved at every write;
// reports are logged only. A device without a record reads as none (all zeros), as a new account
// does. There is one writer, so versions are not kept. Each call resumes one frame later, as a
// network reply would.
class LocalStatsBackend : public StatsBackend {
public:
    static constexpr const char* kRecordKey = "LOCAL_USER_STATS";

    engine::Task<StoredRecord> ReadRecord() override;
    engine::Task<StatsCall> WriteRecord(std::string json, std::string version) override;
    engine::Task<StatsCall> ReportScore(std::string board, std::int64_t score) override;
};

}  // namespace Solitaire::Scripts::User_Profile
