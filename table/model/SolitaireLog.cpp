/*
 * Forwards log lines to one replaceable sink shared by the whole program.
 */
#include "table/model/SolitaireLog.h"

#include <utility>

namespace {
SolitaireLog::Sink& CurrentSink() {
    // Built on first use, so logging works even during static initialization.
    static SolitaireLog::Sink sink;
    return sink;
}
}  // namespace

void SolitaireLog::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void SolitaireLog::Info(std::string_view line) {
    if (auto& sink = CurrentSink()) sink(Level::Info, line);
}

void SolitaireLog::Error(std::string_view line) {
    if (auto& sink = CurrentSink()) sink(Level::Error, line);
}
