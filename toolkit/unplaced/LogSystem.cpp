/*
 * Buffers log messages and replays them when a message contains a filter word. Awake subscribes to
 * the engine log, OnMessage either stores a line or triggers the replay, and OnDestroy ends the
 * subscription, whose callback holds this object's pointer.
 */
#include "toolkit/unplaced/LogSystem.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/os/Os.h"
#include "engine/store/Files.h"
#include "engine/store/Settings.h"

void LogSystem::Awake() {
    Singleton<LogSystem>::Awake();
    const std::string developer = engine::Settings::Current().GetString(kDeveloperDeviceSetting);
    // Returning here leaves subscription_ at -1, so OnDestroy has nothing to unsubscribe.
    if (isOff || developer.empty() ||
        engine::os::DeviceUniqueIdentifier(engine::Files::DataDir()) != developer) {
        engine::Destroy(&gameObject());
        return;
    }
    subscription_ = engine::Log::Subscribe([this](engine::LogLevel level, std::string_view text) { OnMessage(level, text); });
}

void LogSystem::OnMessage(engine::LogLevel level, std::string_view text) {
    if (disable) return;
    for (const std::string& word : filterList) {
        // An empty word would match every line and the buffer would never fill.
        if (!word.empty() && text.find(word) != std::string_view::npos) {
            // The matching line itself is not buffered.
            PrintAgain();
            return;
        }
    }
    const LogType type = level == engine::LogLevel::Error     ? LogType::Error
                         : level == engine::LogLevel::Warning ? LogType::Warning
                                                              : LogType::Log;
    myLogs.push_back({std::string(text), type});
}

void LogSystem::PrintAgain() {
    // Replayed lines go through the same log this object listens to. The flag makes OnMessage
    // ignore them, so myLogs does not grow while the loop walks it.
    disable = true;
    for (const TheLog& entry : myLogs) {
        switch (entry.type) {
            case LogType::Error: engine::Log::Error(entry.log); break;
            case LogType::Warning: engine::Log::Warning(entry.log); break;
            default: engine::Log::Info(entry.log); break;
        }
    }
    disable = false;
}

void LogSystem::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Keypad0)) myLogs.clear();
}

void LogSystem::OnDestroy() {
    Singleton<LogSystem>::OnDestroy();
    if (subscription_ >= 0) engine::Log::Unsubscribe(subscription_);
    subscription_ = -1;
}
