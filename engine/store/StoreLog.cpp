/*
 * Sends each line to one shared sink, or to stderr while that sink is empty.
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

void StoreLog(std::string_view line, StoreLevel level) {
    // Held while the sink runs, so a sink must not call StoreLog or SetStoreLogSink itself.
    std::lock_guard lock(SinkMutex());
    if (Sink()) {
        Sink()(level, line);
        return;
    }
    // A string_view need not end in a null, hence the explicit length.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

StoreLogSink SetStoreLogSink(StoreLogSink sink) {
    std::lock_guard lock(SinkMutex());
    return std::exchange(Sink(), std::move(sink));
}

StoreLogSink SetStoreLogSink(std::function<void(std::string_view line)> sink) {
    // Wrapping an empty function would make a sink that looks set but throws when called.
    if (!sink) return SetStoreLogSink(StoreLogSink{});
    return SetStoreLogSink([sink = std::move(sink)](StoreLevel, std::string_view line) { sink(line); });
}

}  // namespace engine
