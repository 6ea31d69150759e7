// Any bytes as a settings file (--settings): reading never crashes, and the numbers the game takes
// from it are either used as they stand or refused, never wrapped into something else.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/ads/AdTypes.h"
#include "engine/core/Log.h"
#include "engine/store/Settings.h"
#include "engine/store/StoreLog.h"
#include "services/server/NakamaClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEcho(false);
        engine::SetStoreLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    engine::Settings settings;
    settings.LoadText(std::string_view(reinterpret_cast<const char*>(data), size));
    engine::Settings::SetCurrent(&settings);
    const auto server = Script::KestrinModule::Scripts::ServerInfo::FromSettings();
    // A port the client accepts is the one the file holds.
    if (server.Port >= 1 && server.Port <= 65535 && server.Port != settings.GetInt("server_port", 7350)) std::abort();
    const auto ads = engine::ads::NetworkConfig::FromSettings(settings);
    if (!(ads.fillRate >= 0 && ads.fillRate <= 1) || !(ads.loadDelaySeconds >= 0 && ads.loadDelaySeconds <= 600))
        std::abort();
    engine::Settings::SetCurrent(nullptr);
    return 0;
}
