/*
 * Derives the download and save folders and the server addresses from the data folder and the
 * settings, and wraps textures as sprites. Paths are built anew on each call, so they follow a
 * change of folder or setting.
 */
#include "services/content/Constant.h"

#include "engine/store/Files.h"
#include "engine/store/Settings.h"

namespace {
std::string DataDir() { return engine::Files::DataDir().string(); }
}  // namespace

std::string Constant::DOWNLOAD_PATH() { return DataDir() + "/Downloads"; }
std::string Constant::LOCAL_SAVE_PATH() { return DataDir() + "/Save"; }
std::string Constant::DOWNLOAD_PATH_BG() { return DataDir() + "/Downloads/Background"; }

std::string Constant::ContentServer() {
    // Callers append paths that start with '/', so "host//" is cut to "host". Unset, the base is
    // empty and URL_DATA is just "/public/GameData/".
    std::string base = engine::Settings::Current().GetString(kContentServerSetting);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string Constant::URL() {
    return "ftp://" + engine::Settings::Current().GetString(kFtpHostSetting) + ":" + std::to_string(kFtpPort) +
           "/data/tilvexdata.json";
}

std::string Constant::URL_DATA() { return ContentServer() + "/public/GameData/"; }

std::shared_ptr<engine::Sprite> Constant::ConvertToSprite(std::shared_ptr<engine::Texture> texture) {
    // Passes null through, so a failed texture load can be handed in unchecked.
    if (!texture) return nullptr;
    auto sprite = engine::Sprite::FromTexture(std::move(texture));
    sprite->pivotX = 0.0f;
    sprite->pivotY = 0.0f;
    // A texture 200 pixels wide becomes 2 units wide.
    sprite->pixelsPerUnit = 100.0f;
    return sprite;
}

std::string CorePaths::Cache() { return (engine::Files::DataDir() / "QTX_Cache").string(); }
std::string CorePaths::FileService() { return (std::filesystem::path(Cache()) / "FileService").string(); }
std::string CorePaths::LocalDatabase() { return (std::filesystem::path(Cache()) / "LocalDatabase").string(); }
std::string CorePaths::Localization() { return (std::filesystem::path(Cache()) / "Localization").string(); }
