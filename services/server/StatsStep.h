#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "services/server/LeaderboardId.h"
#include "services/server/UserInfo.h"

namespace Solitaire::Scripts::User_Profile {

// One change of the statistics record that must reach the server: a score push, or a hint or an
// undo spent. It waits in the data folder until the server holds it, so it carries what it needs
// to run again, and what it learnt on the way: the record it sent and the version that record
// replaces, while the write's answer is unknown, and a push's board report until the server has
// taken it.
struct StatsStep {
    enum class Kind { Push, Hint, Undo };
    Kind kind = Kind::Push;
    LeaderboardId board = LeaderboardId::none;  // a push's
    std::int32_t score = 0;                     // a push's

    // The record written, kept until the server is known to hold it, and the version it was made
    // from ("*": the account had none).
    std::optional<std::string> sent;
    std::string base;
    bool stored = false;  // the server holds `sent`
    // A push's new counter value for its board, until the board has it.
    std::optional<std::int64_t> report;

    static StatsStep Push(LeaderboardId id, std::int32_t score);
    static StatsStep Spend(Kind kind);

    // Changes `record` as the step says; a push to one of the five boards also sets `report` to
    // the board's new counter value.
    void Apply(UserInfo& record);

    nlohmann::json ToJson() const;
    // None for an entry that is not a step of ours.
    static std::optional<StatsStep> FromJson(const nlohmann::json& j);

    friend bool operator==(const StatsStep&, const StatsStep&) = default;
};

// "push solitaire_most_win 1", "hint", "undo": for log lines.
std::string Describe(const StatsStep& step);

// Adds without wrapping past the 32-bit range.
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b);

}  // namespace Solitaire::Scripts::User_Profile
