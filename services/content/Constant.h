#pragma once

// The folders and addresses of the content downloads and the local save. The folders follow the
// data folder in use (Files::DataDir), so a --data-dir given at start-up is honoured.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

class Constant {
  public:
    // Data files of the downloads: data folder + "/Downloads".
    static std::string DOWNLOAD_PATH();
    // Local save records: data folder + "/Save".
    static std::string LOCAL_SAVE_PATH();
    // The background picture cache: data folder + "/Downloads/Background".
    static std::string DOWNLOAD_PATH_BG();

    static constexpr std::string_view MUSIC_PLAY = "MUSIC_PLAY";
    static constexpr std::string_view SOUND_PLAY = "SOUND_PLAY";
    static constexpr std::string_view SOUND_VOLUME = "SOUND_VOLUME";
    static constexpr std::string_view COLLECTION_USER = "collection_user";
    static constexpr std::string_view KEY_USER = "data";

    // Settings naming the two servers.
    static constexpr std::string_view kContentServerSetting = "content_server_url";
    static constexpr std::string_view kFtpHostSetting = "ftp_data_host";
    static constexpr int kFtpPort = 3110;

    // The content server's base address (the setting, without a trailing '/'); empty when unset.
    static std::string ContentServer();
    // The FTP data server's data file: "ftp://" + host + ":3110/data/tilvexdata.json".
    static std::string URL();
    // ContentServer() + "/public/GameData/".
    static std::string URL_DATA();

    // The whole texture as a sprite: pivot at the lower-left corner, 100 pixels per unit.
    static std::shared_ptr<engine::Sprite> ConvertToSprite(std::shared_ptr<engine::Texture> texture);
};

// Cache folders below the data folder; nothing reads them yet.
class CorePaths {
  public:
    static std::string Cache();  // data folder joined with "QTX_Cache"
    static std::string FileService();
    static std::string LocalDatabase();
    static std::string Localization();
};
