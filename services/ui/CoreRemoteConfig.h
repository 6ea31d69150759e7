#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "services/content/IDownloadManager.h"
#include "services/ui/PromoConfig.h"

namespace CoreGame {

// The promoted apps of the play hub: read when the component starts from the administrator's shared
// storage object ("config"/"promoconfig"), else from the fallback text of the scene data. Registers
// itself in CoreGame::Locator when it wakes.
class CoreRemoteConfig : public engine::Cloneable<CoreRemoteConfig> {
public:
    std::shared_ptr<IDownloadManager> downloadManager;  // made when the component wakes
    // The HTTP copy of the list (setting "content_server_url" + the path below).
    std::string appDataUrl;
    std::optional<std::vector<PromoConfig>> appDatas;  // unset until a read has given a list
    std::string appDatasLocal;                          // the fallback, in the same form (scene data)
    // Set when the first read has ended, whatever came of it: the hub waits for this.
    bool readEnded = false;

    static constexpr const char* kAppDataPath = "/public/GameData/RemoteConfig/AppData.json";

    const std::optional<std::vector<PromoConfig>>& AppDatas() const { return appDatas; }

    void Awake() override;
    void Start() override;

    // Reads the shared object; an absent, empty or unreadable one gives the fallback list. A text that
    // is not the list's form leaves the list unset (logged).
    engine::Task<> ReadPromoAppData();
    // The same list over HTTP (10 s at most); a failure or a text of another form gives the fallback.
    engine::Task<> DownloadAppData();
    // `text` into "<downloads folder>/<fileName>.json"; false (logged) for a name that is not a plain
    // one (letters, digits, '_' and '-') or when the write fails.
    static bool SaveData(const std::string& fileName, const std::string& text);
    // That file's text, or `fallback` when it is absent, empty or the name is not a plain one.
    static std::string ReadData(const std::string& fileName, const std::string& fallback);

private:
    void ParseInto(const std::string& text, const char* what);
};

}  // namespace CoreGame
