#pragma once

// The one logging call of the store. Lines go to stderr until the game installs a sink that sends
// them on to the engine log (and so into the log file); tests install one to capture them. Any
// thread may log: the file writer does.

#include <functional>
#include <string_view>

namespace engine {

// Info: what the store did on its own (a leftover removed). Warning: data the player may miss.
enum class StoreLevel { Info, Warning };

using StoreLogSink = std::function<void(StoreLevel level, std::string_view line)>;

void StoreLog(std::string_view line, StoreLevel level = StoreLevel::Warning);
// Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
StoreLogSink SetStoreLogSink(StoreLogSink sink);
// The same for a sink that takes the line alone.
StoreLogSink SetStoreLogSink(std::function<void(std::string_view line)> sink);

}  // namespace engine
