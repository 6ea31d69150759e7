#include "engine/core/Log.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool echo = true;
    bool writing = false;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.echo) {
        const char* prefix = level == LogLevel::Error ? "E " : level == LogLevel::Warning ? "W " : "I ";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    // A listener that logs must not recurse into itself.
    if (s.writing) return;
    s.writing = true;
    // Copy: a listener may subscribe or unsubscribe while it runs.
    auto listeners = s.listeners;
    for (auto& [id, fn] : listeners) {
        if (fn) fn(level, text);
    }
    s.writing = false;
}

int Log::Subscribe(Listener listener) {
    LogState& s = State();
    s.listeners.emplace_back(s.nextId, std::move(listener));
    return s.nextId++;
}

void Log::Unsubscribe(int id) {
    auto& v = State().listeners;
    std::erase_if(v, [id](const auto& p) { return p.first == id; });
}

void Log::SetEcho(bool echo) { State().echo = echo; }

}  // namespace engine
