// Any bytes as what the remote config reads: the downloaded promoted-apps text and the built-in
// fallback (split at the first NUL byte; an odd first byte makes the download fail). Reading never
// crashes: the list is the downloaded one when it reads, else the fallback's, else empty. Any text
// as a saved list's file name reads the fallback and nothing outside the downloads folder.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include <stdlib.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "services/content/IDownloadManager.h"
#include "services/ui/CoreJsonableListWrapper.h"
#include "services/ui/CoreRemoteConfig.h"

using CoreGame::CoreJsonableListWrapper;
using CoreGame::CoreRemoteConfig;
using CoreGame::PromoConfig;

namespace {

// Hands the remote config the fuzzer's text as the download, at once.
class CannedDownloads : public IDownloadManager {
  public:
    std::string text;
    bool fail = false;
    engine::Task<void> DownloadData(std::string, TextAction success, TextAction failure) override {
        if (fail) {
            if (failure) failure("dowload fail");
        } else if (success) {
            success(text);
        }
        co_return;
    }
    engine::Task<void> DownloadImage(std::string, std::string, std::string) override { co_return; }
    std::optional<std::string> loadImage(const std::string&, const std::string&) override { return std::nullopt; }
    std::shared_ptr<engine::Sprite> GetSpriteFromTexture(const std::string&, const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Texture> GetTexture(const std::string&, const std::string&) override { return nullptr; }
};

struct World {
    World() {
        engine::Log::SetEcho(false);
        folder = (std::filesystem::temp_directory_path() / "fuzz-remote-config-XXXXXX").string();
        if (!::mkdtemp(folder.data())) std::abort();
        engine::Files::SetDataDir(folder);
        config = engine::GameObject::Create("Remote Config")->AddComponent<CoreRemoteConfig>();
        config->downloadManager = downloads;
    }
    ~World() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
    engine::App app;
    std::shared_ptr<CannedDownloads> downloads = std::make_shared<CannedDownloads>();
    CoreRemoteConfig* config = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\0');
    const std::string downloaded(input.substr(0, cut));
    const std::string fallback(cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1));
    world.downloads->text = downloaded;
    world.downloads->fail = size > 0 && (data[0] & 1);
    world.config->appDatas.reset();
    world.config->appDatasLocal = fallback;
    auto task = world.config->DownloadAppData();
    if (!task.IsDone() || task.Failed()) std::abort();
    auto expected = world.downloads->fail ? std::nullopt : CoreJsonableListWrapper<PromoConfig>::StringToList(downloaded);
    if (!expected) expected = CoreJsonableListWrapper<PromoConfig>::StringToList(fallback);
    if (!expected) expected.emplace();
    if (world.config->appDatas != expected) std::abort();

    if (CoreRemoteConfig::ReadData(downloaded, fallback) != fallback) std::abort();
    return 0;
}
