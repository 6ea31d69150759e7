#pragma once

// A developer-only buffer of log lines, printed again when a line containing a filter word
// arrives. It removes itself unless the device is the developer's (setting "developer_device_id").
// Nothing in the game uses it yet.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "toolkit/base/Singleton.h"

class LogSystem : public engine::Cloneable<LogSystem, Singleton<LogSystem>> {
public:
    // The platform log's kinds.
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
    struct TheLog {
        std::string log;
        LogType type = LogType::Log;
    };

    static constexpr const char* kDeveloperDeviceSetting = "developer_device_id";

    // Scene data.
    bool isOff = false;
    std::vector<std::string> filterList;

    std::vector<TheLog> myLogs;
    bool disable = false;

    LogSystem() = default;
    // A copy keeps the scene data only; it subscribes on its own wake.
    LogSystem(const LogSystem& o) : Cloneable(o), isOff(o.isOff), filterList(o.filterList) {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Writes every buffered entry again, in order, at its own level; the buffer is kept.
    void PrintAgain();

private:
    void OnMessage(engine::LogLevel level, std::string_view text);
    int subscription_ = -1;
};
