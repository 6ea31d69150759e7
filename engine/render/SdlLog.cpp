/*
 * Installs a callback that receives SDL's log messages and writes them, prefixed, to the engine's
 * log.
 */
#include "engine/render/SdlLog.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

void Forward(void*, int, SDL_LogPriority priority, const char* message) {
    // Critical ranks above Error and so counts as one; whatever ranks below Warn, debug lines
    // included, becomes Info.
    const LogLevel level = priority >= SDL_LOG_PRIORITY_ERROR  ? LogLevel::Error
                           : priority >= SDL_LOG_PRIORITY_WARN ? LogLevel::Warning
                                                               : LogLevel::Info;
    Log::Write(level, std::string("SDL: ") + (message ? message : ""));
}

}  // namespace

void RouteSdlLog() { SDL_LogSetOutputFunction(&Forward, nullptr); }

}  // namespace engine
