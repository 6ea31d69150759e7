#pragma once

// The one logging call of the store, so it can move onto the engine log without touching callers.
// Lines go to stderr unless a sink is set (tests capture them).

#include <functional>
#include <string_view>

namespace engine {

using StoreLogSink = std::function<void(std::string_view line)>;

void StoreLog(std::string_view line);
// Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
StoreLogSink SetStoreLogSink(StoreLogSink sink);

}  // namespace engine
