/*
 * Turns each statistics operation into one queued step that reads, changes or writes the stored
 * record through the current backend. ReadNow and WriteNow take no ticket, so they belong inside a
 * step. The step lambdas may refer to locals of the coroutine that awaits Run, because its frame
 * stays alive until the step has ended.
 */
#include "services/server/UserData.h"

#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "services/server/StatsService.h"

namespace Solitaire::Scripts::User_Profile {

namespace {

// Reads the record inside a step (the caller holds the queue).
engine::Task<UserInfo> ReadNow() {
    std::string text = co_await StatsService::Current().backend().ReadRecord();
    if (text.empty()) co_return UserInfo{};
    std::optional<UserInfo> info = UserInfo::FromJson(text);
    if (!info) throw StatsReadError("statistics record is not a JSON object: " + text);
    co_return *info;
}

engine::Task<bool> WriteNow(const UserInfo& record) {
    bool ok = co_await StatsService::Current().backend().WriteRecord(record.ToJson());
    co_return ok;
}

// The pointer leads into `info` itself, so a change through it is part of the record written
// afterwards. Null means the id has no counter.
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

}  // namespace

std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    // Two 32-bit values cannot overflow a 64-bit sum, so the clamp sees the true result:
    // 2147483647 + 1 gives 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

engine::Task<UserInfo> UserData::ReadData() {
    std::optional<UserInfo> out;
    co_await StatsService::Current().queue().Run([&out]() -> engine::Task<> { out = co_await ReadNow(); });
    // Reached only after a finished step: a failed read is rethrown by Run, so `out` holds a value
    // here.
    co_return *out;
}

engine::Task<bool> UserData::WriteData(UserInfo record) {
    bool ok = false;
    co_await StatsService::Current().queue().Run([&ok, &record]() -> engine::Task<> { ok = co_await WriteNow(record); });
    co_return ok;
}

engine::Task<> UserData::PushScore(LeaderboardId id, std::int32_t score) {
    co_await StatsService::Current().queue().Run([id, score]() -> engine::Task<> {
        UserInfo info = co_await ReadNow();
        const std::string_view board = LeaderboardName(id);
        // An id without a board name or without a counter takes the else branch, where hint and
        // undo stay as they are.
        if (std::int32_t* counter = board.empty() ? nullptr : CounterFor(info, id)) {
            *counter = SaturatingAdd(*counter, score);
            info.hint = SaturatingAdd(info.hint, 1);
            info.undo = SaturatingAdd(info.undo, 1);
            // Beside the queue: the write does not wait for the board.
            StatsService::Current().backend().ReportScore(std::string(board), *counter);
        } else {
            info.lose = SaturatingAdd(info.lose, score);
        }
        co_await WriteNow(info);
    });
}

// `change` is a by-value parameter and so lives in this frame, which lets the step hold it by
// reference while it is suspended.
engine::Task<UserInfo> UserData::Change(std::function<void(UserInfo&)> change) {
    std::optional<UserInfo> out;
    co_await StatsService::Current().queue().Run([&out, &change]() -> engine::Task<> {
        UserInfo info = co_await ReadNow();
        change(info);
        co_await WriteNow(info);
        out = info;
    });
    co_return *out;
}

engine::Task<UserInfo> UserData::SpendHint() {
    // 3 becomes 2, 0 stays 0, and a negative stored count is raised to 0; the record is written in
    // each case.
    return Change([](UserInfo& info) { info.hint = info.hint > 0 ? info.hint - 1 : 0; });
}

engine::Task<UserInfo> UserData::SpendUndo() {
    return Change([](UserInfo& info) { info.undo = info.undo > 0 ? info.undo - 1 : 0; });
}

}  // namespace Solitaire::Scripts::User_Profile
