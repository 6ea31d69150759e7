/*
 * Sorts a failed server call into an OfflineReason, by HTTP status when an error reply came and by
 * Classify's failure kind otherwise, and gives each reason its wording.
 */
#include "services/server/OfflineReason.h"

#include "engine/net/GameServerClient.h"

namespace Script::KestrinModule::Scripts {

OfflineReason OfflineReasonOf(const ApiResponseException& refusal) {
    return refusal.statusCode == 401 ? OfflineReason::keyRefused : OfflineReason::serverError;
}

OfflineReason OfflineReasonOf(const std::exception& failure) {
    // A ServerCallError is judged by the status it carries, so a 401 inside one gives keyRefused,
    // which the switch below can't produce.
    if (auto* call = dynamic_cast<const ServerCallError*>(&failure)) return OfflineReasonOf(call->error);
    using engine::net::ServerFailure;
    // A failure Classify can't place counts as ServerFault and ends as serverError, so an
    // exception never maps to none.
    switch (engine::net::Classify(failure).value_or(ServerFailure::ServerFault)) {
        case ServerFailure::NoAnswer:
        case ServerFailure::Timeout: return OfflineReason::noAnswer;
        case ServerFailure::Tls: return OfflineReason::noSecureConnection;
        default: return OfflineReason::serverError;
    }
}

const char* OfflineReasonText(OfflineReason reason) {
    switch (reason) {
        case OfflineReason::none: return "";
        case OfflineReason::noAnswer: return "no answer from the server";
        case OfflineReason::keyRefused: return "the server refused the game's key";
        case OfflineReason::noSecureConnection: return "a secure connection could not be made";
        case OfflineReason::serverError: return "the server answered with an error";
    }
    return "";
}

}  // namespace Script::KestrinModule::Scripts
