#include "engine/store/StoreLog.h"

#include <cstdio>
#include <utility>

namespace engine {

namespace {
StoreLogSink& Sink() {
    static StoreLogSink sink;
    return sink;
}
}  // namespace

void StoreLog(std::string_view line) {
    if (Sink()) {
        Sink()(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

StoreLogSink SetStoreLogSink(StoreLogSink sink) {
    return std::exchange(Sink(), std::move(sink));
}

}  // namespace engine
