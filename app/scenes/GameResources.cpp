#include "app/scenes/GameResources.h"

#include "engine/core/Log.h"
#include "table/model/SolitaireLog.h"

void RegisterGameResources() {
    static bool done = false;
    if (done) return;
    done = true;

    // The model may not include the engine; its lines reach the platform log here.
    SolitaireLog::SetSink([](SolitaireLog::Level level, std::string_view line) {
        engine::Log::Write(level == SolitaireLog::Level::Error ? engine::LogLevel::Error : engine::LogLevel::Info, line);
    });
}
