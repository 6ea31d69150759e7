#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/GameServerClient.h"

namespace Script::KestrinModule::Scripts {

// The server address handed to the client holder.
struct ServerInfo {
    std::string Ip;
    std::int32_t Port = 7350;
    std::string Privatekey;  // the client key the server asks of this game

    // From the settings "server_host", "server_port" and "server_key".
    static ServerInfo FromSettings();
};

// Holder of the one game-server client of the run.
class NakamaClient {
public:
    std::string ip;
    std::int32_t port = 0;
    std::string privateKey;

    // Builds the client from the setting "server_scheme" (empty: http for a loopback host, https for
    // any other), the host, the port, the key and "server_timeout_seconds" (default 10) for each
    // request, and logs the host. Sends nothing. Throws
    // std::invalid_argument for an empty host, a port outside 1-65535 or an unknown scheme.
    void Excute(const ServerInfo& serverInfo);

    // Null until Excute has built it.
    const std::shared_ptr<engine::net::GameServerClient>& ClientGame() const { return client_; }

private:
    std::shared_ptr<engine::net::GameServerClient> client_;
};

}  // namespace Script::KestrinModule::Scripts
