/*
 * Passes each line to the installed sink, or to stderr without one, under a mutex that also guards
 * swapping the sink.
 */
#include "engine/store/StoreLog.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {

namespace {
StoreLogSink& Sink() {
    static StoreLogSink sink;
    return sink;
}

// The writer thread logs too.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

void StoreLog(std::string_view line) {
    std::lock_guard lock(SinkMutex());
    if (Sink()) {
        // The sink runs with the non-recursive mutex held, so it must not log or replace the sink
        // itself.
        Sink()(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

StoreLogSink SetStoreLogSink(StoreLogSink sink) {
    std::lock_guard lock(SinkMutex());
    return std::exchange(Sink(), std::move(sink));
}

}  // namespace engine
