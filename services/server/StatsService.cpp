/*
 * Runs statistics steps in turn by means of two ticket counters, and finds the service of the
 * running App.
 */
#include "services/server/StatsService.h"

#include <exception>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace Solitaire::Scripts::User_Profile {

engine::Task<> StatsQueue::Run(std::function<engine::Task<>()> step) {
    // With both counters at 0, three calls take tickets 0, 1 and 2, and the third waits until two
    // steps have ended. A step must not await Run itself: the new ticket would wait for that same
    // step.
    const std::uint64_t ticket = next_++;
    if (serving_ != ticket) co_await engine::Until{[this, ticket] { return serving_ == ticket; }};
    // Held back until serving_ has moved on; leaving early would keep every later ticket waiting.
    std::exception_ptr error;
    try {
        co_await step();
    } catch (...) {
        error = std::current_exception();
    }
    ++serving_;  // whatever happened, the next step may go
    if (error) std::rethrow_exception(error);
}

StatsService& StatsService::Current() {
    if (engine::App* app = engine::App::Current()) return app->Service<StatsService>();
    static StatsService detached;  // no App: nothing can be awaited anyway
    engine::Log::Error("Statistics used without a running App");
    return detached;
}

StatsBackend& StatsService::backend() {
    if (!backend_) backend_ = std::make_unique<LocalStatsBackend>();
    return *backend_;
}

}  // namespace Solitaire::Scripts::User_Profile
