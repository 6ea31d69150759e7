#pragma once

#include <exception>

#include "services/server/Response.h"

namespace Script::KestrinModule::Scripts {

// Why the game plays without its server, as the launcher's notice and the terminal say it.
enum class OfflineReason { none, noAnswer, keyRefused, noSecureConnection, serverError };

// A device sign-in's refusal: 401 is the server refusing the game's key (the device has no other
// credential to refuse); any other reply is an error of the server's.
OfflineReason OfflineReasonOf(const ApiResponseException& refusal);
// A call that failed: nothing listening or no reply in time, no secure connection, or a server
// error reply.
OfflineReason OfflineReasonOf(const std::exception& failure);
// The notice's words: "no answer from the server", "the server refused the game's key", "a secure
// connection could not be made", "the server answered with an error"; empty for none.
const char* OfflineReasonText(OfflineReason reason);

}  // namespace Script::KestrinModule::Scripts
