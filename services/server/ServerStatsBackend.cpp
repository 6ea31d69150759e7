/*
 * Carries statistics reads, writes and leaderboard reports to the game server and sorts how each
 * ended into what StatsService acts on: finished, try later, conflict or give up. The backend's
 * methods hand copies of the sign-in and client to the coroutines Read, Write and Report, which
 * share one shape: call, renew the session after a 401, call once more. Lasting then decides
 * whether a failure is final. Reads signal failure by throwing StatsReadError, while writes and
 * reports return a StatsCall.
 */
#include "services/server/ServerStatsBackend.h"

#include <exception>
#include <optional>

#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "services/server/AdminConstant.h"
#include "services/server/NakamaScore.h"
#include "services/server/NakamaStorage.h"
#include "services/server/StatsService.h"

namespace Solitaire::Scripts::User_Profile {

using Script::KestrinModule::Scripts::NakamaAuthentication;
using Script::KestrinModule::Scripts::NakamaClient;
using Script::KestrinModule::Scripts::NakamaScore;
using Script::KestrinModule::Scripts::NakamaStorage;
using Script::KestrinModule::Scripts::READ_PERM;
using Script::KestrinModule::Scripts::ServerCallError;
using Script::KestrinModule::Scripts::StorageObjectRead;
using Script::KestrinModule::Scripts::StorageReadError;
using Script::KestrinModule::Scripts::StorageWriteOutcome;
using Sample::Admin::AdminConstant;
using engine::net::ServerFailure;

namespace {

using Auth = std::shared_ptr<NakamaAuthentication>;

constexpr int kUnauthorized = 401;

// A device sign-in in place of a session the server refused; false when none came.
// Every shared_ptr here is passed by reference or held in a named object: GCC 12 destroys one held
// by a co_await expression's temporaries twice.
engine::Task<bool> Renew(const Auth& auth) {
    try {
        auto response = co_await auth->AuthenticateDeviceAsync();
        // A reply without a session and a thrown failure both give false, so the caller goes on to
        // report the 401 it already has.
        co_return response.session != nullptr;
    } catch (const std::exception& e) {
        engine::Log::Info(std::string("session not renewed: ") + e.what());
        co_return false;
    }
}

// Only a refusal that is not about the session is for good; anything else may pass later.
bool Lasting(std::optional<ServerFailure> failure, int status) {
    // An empty failure, as when there was no session, compares unequal to Refused and so isn't
    // lasting. Refused with 403 is lasting; Refused with 401 is not, since a later sign-in may
    // cure it.
    return failure == ServerFailure::Refused && status != kUnauthorized;
}

engine::Task<StoredRecord> Read(Auth auth, NakamaClient client) {
    for (int attempt = 0;; ++attempt) {
        // The error is kept here because C++ doesn't allow co_await inside a catch handler, and
        // Renew has to be awaited.
        std::optional<StorageReadError> failed;
        try {
            NakamaStorage storage(auth, client);
            StorageObjectRead read =
                co_await storage.ReadObjectVersion(AdminConstant::Collection_UserInfo, AdminConstant::Key_SolitaireOrvane);
            co_return StoredRecord{std::move(read.value), std::move(read.version)};
        } catch (const StorageReadError& e) {
            failed = e;
        } catch (const std::exception& e) {
            throw StatsReadError(e.what());  // the session could not be had: the read may work later
        }
        // The second attempt can't renew again: another 401 falls through to the throw with
        // lasting false, so StatsService keeps the change waiting rather than dropping it.
        if (attempt == 0 && failed->httpStatus == kUnauthorized && co_await Renew(auth)) continue;
        throw StatsReadError(failed->what(), Lasting(failed->failure, failed->httpStatus));
    }
}

engine::Task<StatsCall> Write(Auth auth, NakamaClient client, std::string json, std::string version) {
    for (int attempt = 0;; ++attempt) {
        StorageWriteOutcome out;
        try {
            NakamaStorage storage(auth, client);
            // json and version are copied, not moved, because a second attempt sends them again.
            out = co_await storage.WriteObject(AdminConstant::Collection_UserInfo, AdminConstant::Key_SolitaireOrvane,
                                               json, READ_PERM::OWNER_READ, version);
        } catch (const std::exception& e) {
            engine::Log::Info(std::string("statistics not written: ") + e.what());
            co_return StatsCall::Later;
        }
        if (out.stored) co_return StatsCall::Done;
        // Asked before Lasting, because a conflict taken for a plain refusal would make
        // StatsService drop the change, whereas Conflict makes it read the record again and
        // reapply the step.
        if (out.VersionConflict()) co_return StatsCall::Conflict;
        if (attempt == 0 && out.httpStatus == kUnauthorized && co_await Renew(auth)) continue;
        co_return Lasting(out.failure, out.httpStatus) ? StatsCall::Refused : StatsCall::Later;
    }
}

engine::Task<StatsCall> Report(Auth auth, NakamaClient client, std::string board, std::int64_t score) {
    for (int attempt = 0;; ++attempt) {
        std::optional<ServerFailure> failure;
        int status = 0;
        try {
            NakamaScore scores(auth, client);
            const bool written = co_await scores.ReportHightScore(board, score);
            co_return written ? StatsCall::Done : StatsCall::Later;
        } catch (const ServerCallError& e) {
            status = e.error.statusCode;
            // A 503 becomes ServerFault and ends as Later; a 404 becomes Refused and ends as
            // Refused, after which StatsService stops sending the report. A 401 is also Refused
            // here, but Lasting exempts it.
            failure = status >= 500 ? ServerFailure::ServerFault : ServerFailure::Refused;
            engine::Log::Info("leaderboard " + board + ": " + e.what());
        } catch (const std::exception& e) {
            engine::Log::Info("leaderboard " + board + ": " + e.what());
            co_return StatsCall::Later;
        }
        if (attempt == 0 && status == kUnauthorized && co_await Renew(auth)) continue;
        co_return Lasting(failure, status) ? StatsCall::Refused : StatsCall::Later;
    }
}

}  // namespace

ServerStatsBackend::ServerStatsBackend(std::shared_ptr<NakamaAuthentication> authentication,
                                       const NakamaClient& client)
    : authentication_(std::move(authentication)), client_(client) {}

engine::Task<StoredRecord> ServerStatsBackend::ReadRecord() { return Read(authentication_, client_); }

engine::Task<StatsCall> ServerStatsBackend::WriteRecord(std::string json, std::string version) {
    return Write(authentication_, client_, std::move(json), std::move(version));
}

engine::Task<StatsCall> ServerStatsBackend::ReportScore(std::string board, std::int64_t score) {
    return Report(authentication_, client_, std::move(board), score);
}

void UseServerStatistics(std::shared_ptr<NakamaAuthentication> authentication, const NakamaClient& client) {
    // Any answer of the server may mean that what waited can go now.
    if (const auto& game = client.ClientGame()) game->SetAnswerListener([] { StatsService::Current().Retry(); });
    // SetBackend loads the journal and calls Retry itself, so steps left from an earlier run
    // needn't wait for the listener's first answer.
    StatsService::Current().SetBackend(std::make_unique<ServerStatsBackend>(std::move(authentication), client),
                                       engine::Files::DataDir() / StatsService::kJournalFile);
}

}  // namespace Solitaire::Scripts::User_Profile
