/*
 * Logs the account's user id on waking and pushes single test results on demand. The three result
 * methods share PushOne and differ only in the board id they pass.
 */
#include "services/unplaced/ForTestUserData.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "services/server/LeaderboardId.h"
#include "services/root/MainModule.h"
#include "services/server/NakamaUserInfo.h"
#include "services/server/UserData.h"

namespace {
using Solitaire::Scripts::User_Profile::LeaderboardId;
using Solitaire::Scripts::User_Profile::UserData;

void PushOne(LeaderboardId id) {
    UserData stats;
    stats.PushScore(id, 1);
}
}  // namespace

void ForTestUserData::Awake() { StartCoroutine(LogUser()); }

// Ends quietly when the module or its account is absent. An exception from the account read is
// turned into a warning here and does not leave the routine.
engine::Routine ForTestUserData::LogUser() {
    auto* module = Script::KestrinModule::Scripts::MainModule::Instance();
    auto* account = module ? module->NakamaUserInfo() : nullptr;
    if (!account) co_return;
    std::shared_ptr<Script::KestrinModule::Scripts::UserInfo> info;
    try {
        info = co_await account->GetUserInfo();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("test hook: account read failed: ") + e.what());
        co_return;
    }
    if (info) engine::Log::Info(" jorv.keld " + info->userId + " ");
}

void ForTestUserData::WinClassic() { PushOne(LeaderboardId::solitaire_best_score_classic); }
void ForTestUserData::WinStage() { PushOne(LeaderboardId::solitaire_best_score_stage); }
// A loss takes the same path as a win, with a score of 1 but the id none.
void ForTestUserData::Lose() { PushOne(LeaderboardId::none); }
