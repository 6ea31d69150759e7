/*
 * Turns one statistics change into new counter values and into JSON that can be kept and read
 * back. Push and Spend make a fresh step, Apply changes a record the caller has read, and ToJson
 * and FromJson carry the step, with what it learnt on the way, through storage. FromJson is
 * strict: an entry with a missing or contradictory member gives none, not a half-filled step.
 */
#include "services/server/StatsStep.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace Solitaire::Scripts::User_Profile {

namespace {

std::int32_t* CounterFor(UserInfo& info, LeaderboardId id) {
    switch (id) {
        case LeaderboardId::solitaire_most_win: return &info.win;
        case LeaderboardId::solitaire_most_play: return &info.played;
        case LeaderboardId::solitaire_best_score_classic: return &info.win_classic;
        case LeaderboardId::solitaire_best_score_day: return &info.day_play;
        case LeaderboardId::solitaire_best_score_stage: return &info.win_stage;
        default: return nullptr;
    }
}

// ToJson writes these words and FromJson matches them, so changing one makes entries already kept
// unreadable.
const char* KindName(StatsStep::Kind kind) {
    switch (kind) {
        case StatsStep::Kind::Push: return "push";
        case StatsStep::Kind::Hint: return "hint";
        case StatsStep::Kind::Undo: return "undo";
    }
    return "";
}

// Reads a whole number that must fit T. A missing key, a fraction such as 1.0, or a value out of
// range (3000000000 for a 32-bit T) gives none, so nothing is cut down silently.
template <class T>
std::optional<T> Whole(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    const auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(v);
}

}  // namespace

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    // Summed in 64 bits because signed 32-bit overflow is undefined: 2147483647 + 1 comes out as
    // 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

StatsStep StatsStep::Push(LeaderboardId id, std::int32_t score) {
    StatsStep s;
    s.kind = Kind::Push;
    s.board = id;
    s.score = score;
    return s;
}

StatsStep StatsStep::Spend(Kind kind) {
    StatsStep s;
    s.kind = kind;
    return s;
}

// Works on whatever record is passed in, so a step run again must be given a freshly read one.
// Pushing 1 to solitaire_most_win with win 4, hint 2 and undo 0 gives win 5, hint 3, undo 1 and
// report 5.
void StatsStep::Apply(UserInfo& info) {
    switch (kind) {
        case Kind::Hint: info.hint = info.hint > 0 ? info.hint - 1 : 0; return;
        case Kind::Undo: info.undo = info.undo > 0 ? info.undo - 1 : 0; return;
        case Kind::Push: break;
    }
    const std::string_view name = LeaderboardName(board);
    std::int32_t* counter = name.empty() ? nullptr : CounterFor(info, board);
    if (!counter) {
        info.lose = SaturatingAdd(info.lose, score);
        // Drops a report left by an earlier run, as no board is to be told of a loss.
        report.reset();
        return;
    }
    *counter = SaturatingAdd(*counter, score);
    info.hint = SaturatingAdd(info.hint, 1);
    info.undo = SaturatingAdd(info.undo, 1);
    report = *counter;
}

nlohmann::json StatsStep::ToJson() const {
    nlohmann::json j{{"kind", KindName(kind)}};
    if (kind == Kind::Push) {
        j["board"] = static_cast<std::int32_t>(board);
        j["score"] = score;
    }
    // These two travel together: FromJson refuses a sent record without the version it replaces.
    if (sent) {
        j["sent"] = *sent;
        j["base"] = base;
    }
    if (stored) j["stored"] = true;
    if (report) j["report"] = *report;
    return j;
}

std::optional<StatsStep> StatsStep::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    auto kind = j.find("kind");
    if (kind == j.end() || !kind->is_string()) return std::nullopt;
    StatsStep s;
    const std::string k = kind->get<std::string>();
    if (k == "hint") {
        s.kind = Kind::Hint;
    } else if (k == "undo") {
        s.kind = Kind::Undo;
    } else if (k == "push") {
        const auto board = Whole<std::int32_t>(j, "board");
        const auto score = Whole<std::int32_t>(j, "score");
        if (!board || !score) return std::nullopt;
        // The number is cast unchecked; Apply counts a board without a counter as a loss.
        s.board = static_cast<LeaderboardId>(*board);
        s.score = *score;
    } else {
        return std::nullopt;
    }
    if (auto sent = j.find("sent"); sent != j.end()) {
        auto base = j.find("base");
        if (!sent->is_string() || base == j.end() || !base->is_string()) return std::nullopt;
        s.sent = sent->get<std::string>();
        s.base = base->get<std::string>();
    }
    if (auto stored = j.find("stored"); stored != j.end()) {
        if (!stored->is_boolean()) return std::nullopt;
        s.stored = stored->get<bool>();
    }
    if (j.contains("report")) {
        s.report = Whole<std::int64_t>(j, "report");
        if (!s.report || LeaderboardName(s.board).empty()) return std::nullopt;
    }
    // The flag speaks about the sent record, so it means nothing without one.
    if (s.stored && !s.sent) return std::nullopt;
    return s;
}

std::string Describe(const StatsStep& step) {
    std::string out = KindName(step.kind);
    if (step.kind == StatsStep::Kind::Push) {
        const std::string_view name = LeaderboardName(step.board);
        out += " " + (name.empty() ? std::string("none") : std::string(name)) + " " + std::to_string(step.score);
    }
    return out;
}

}  // namespace Solitaire::Scripts::User_Profile
