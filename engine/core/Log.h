#pragma once

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The platform log: plain, warning and error lines, written to stderr and handed to every subscriber.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Every line written from now on reaches `listener`; returns an id for Unsubscribe.
    static int Subscribe(Listener listener);
    static void Unsubscribe(int id);
    // Off: lines still reach subscribers but not stderr (quiet test runs).
    static void SetEcho(bool echo);
};

}  // namespace engine
