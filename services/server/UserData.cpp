/*
 * Gives screens their reads and changes of the statistics record by passing each one to the
 * app-wide service. Plain reads and writes take a turn in its queue and run the kept changes
 * first, while score pushes and spent hints or undos become steps handed to Change.
 */
#include "services/server/UserData.h"

#include <optional>
#include <string>

#include "services/server/StatsService.h"

namespace Solitaire::Scripts::User_Profile {

namespace {

// Reads the record inside a step (the caller holds the queue).
engine::Task<UserInfo> ReadNow(StatsService& service) {
    if (!co_await service.CatchUp()) throw StatsReadError("statistics still wait for the server");
    StoredRecord stored = co_await service.backend().ReadRecord();
    // Empty text means the account has no record yet, which differs from a failed read: that one
    // throws.
    if (stored.text.empty()) co_return UserInfo{};
    std::optional<UserInfo> info = UserInfo::FromJson(stored.text);
    if (!info) throw StatsReadError("statistics record is not a JSON object: " + stored.text, true);
    co_return *info;
}

}  // namespace

engine::Task<UserInfo> UserData::ReadData() {
    std::optional<UserInfo> out;
    StatsService& service = StatsService::Current();
    // The lambda may fill a local by reference because this coroutine stays suspended until the
    // step ends. A failed step rethrows here, so the dereference below is reached only with a
    // value.
    co_await service.queue().Run([&out, &service]() -> engine::Task<> { out = co_await ReadNow(service); });
    co_return *out;
}

engine::Task<bool> UserData::WriteData(UserInfo record) {
    bool ok = false;
    StatsService& service = StatsService::Current();
    // Leaving early keeps ok false, so the caller sees the record as not stored.
    co_await service.queue().Run([&ok, &record, &service]() -> engine::Task<> {
        // Over changes that wait it would be written out of turn.
        if (!co_await service.CatchUp()) co_return;
        ok = co_await service.backend().WriteRecord(record.ToJson(), {}) == StatsCall::Done;
    });
    co_return ok;
}

engine::Task<StepResult> UserData::PushScore(LeaderboardId id, std::int32_t score) {
    return StatsService::Current().Change(StatsStep::Push(id, score));
}

engine::Task<StepResult> UserData::SpendHint() {
    return StatsService::Current().Change(StatsStep::Spend(StatsStep::Kind::Hint));
}

engine::Task<StepResult> UserData::SpendUndo() {
    return StatsService::Current().Change(StatsStep::Spend(StatsStep::Kind::Undo));
}

}  // namespace Solitaire::Scripts::User_Profile
