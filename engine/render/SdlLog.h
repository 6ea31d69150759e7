#pragma once

namespace engine {

// SDL's own log lines (its audio and video back ends report through it) go to the platform log:
// the log file keeps them all, the terminal shows them from its echo level up. Safe to call again.
void RouteSdlLog();

}  // namespace engine
