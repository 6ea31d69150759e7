#pragma once
// The model's log lines. The model may not include the engine, so whoever owns the
// platform log installs a sink here; without one, lines are dropped.

#include <functional>
#include <string_view>

class SolitaireLog {
public:
    enum class Level { Info, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    // Replaces the sink (an empty function drops every line). Frame-loop thread only.
    static void SetSink(Sink sink);

    static void Info(std::string_view line);
    static void Error(std::string_view line);
};
