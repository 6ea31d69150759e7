/*
 * Turns the server settings into a checked configuration and builds the game-server client from
 * it. FromSettings gathers the address and key, and Excute validates them before creating the
 * client. The services copy the client pointer in their constructors, so Excute has to run before
 * they are made.
 */
#include "services/server/NakamaClient.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/store/Settings.h"

namespace Script::KestrinModule::Scripts {

ServerInfo ServerInfo::FromSettings() {
    const engine::Settings& s = engine::Settings::Current();
    ServerInfo info;
    info.Ip = s.GetString("server_host");
    info.Port = static_cast<std::int32_t>(s.GetInt("server_port", 7350));
    info.Privatekey = s.GetString("server_key");
    return info;
}

void NakamaClient::Excute(const ServerInfo& serverInfo) {
    ip = serverInfo.Ip;
    port = serverInfo.Port;
    privateKey = serverInfo.Privatekey;
    std::string scheme = engine::Settings::Current().GetString("server_scheme");
    if (scheme.empty()) scheme = engine::net::IsLoopbackHost(ip) ? "http" : "https";
    // The public fields are already overwritten when these checks run. A throw leaves the rejected
    // values in them, while client_ stays as it was.
    if (ip.empty()) throw std::invalid_argument("no server host set");
    if (ip.find_first_of("/?#@ \t\r\n") != std::string::npos) throw std::invalid_argument("bad server host: " + ip);
    if (port < 1 || port > 65535) throw std::invalid_argument("bad server port: " + std::to_string(port));
    if (scheme != "http" && scheme != "https") throw std::invalid_argument("bad server scheme: " + scheme);
    engine::net::ServerConfig config;
    config.scheme = scheme;
    config.host = ip;
    config.port = port;
    config.serverKey = privateKey;
    config.timeoutSeconds = engine::Settings::Current().GetFloat("server_timeout_seconds", 10.0);
    // Written as a negated comparison so that NaN is caught along with 0 and negative values; each
    // of them becomes 10 seconds.
    if (!(config.timeoutSeconds > 0.0)) config.timeoutSeconds = 10.0;
    client_ = std::make_shared<engine::net::GameServerClient>(std::move(config));
    engine::Log::Error(" jorv.keld " + ip + " ");
}

}  // namespace Script::KestrinModule::Scripts
