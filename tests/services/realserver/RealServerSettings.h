#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The settings text that points the game at the server scripts/game-server started; none when it
// started none.
inline std::optional<std::string> RealServerSettings() {
    const char* host = std::getenv("GAME_SERVER_HOST");
    const char* port = std::getenv("GAME_SERVER_PORT");
    if (!host || !port) return std::nullopt;
    const char* key = std::getenv("GAME_SERVER_KEY");
    return nlohmann::json{{"server_scheme", "http"},
                          {"server_host", host},
                          {"server_port", std::atoi(port)},
                          {"server_key", key ? key : "defaultkey"}}
        .dump();
}
