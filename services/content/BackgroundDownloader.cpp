/*
 * Works in two passes: every transfer is awaited first, then the cache folder is decoded in the
 * order of the ids. The sprites therefore depend on which files are there, not on how each
 * transfer ended.
 */
#include "services/content/BackgroundDownloader.h"

#include "engine/core/Log.h"
#include "services/content/Constant.h"

std::string BackgroundDownloader::Address(int id) {
    return Constant::ContentServer() + "/public/GameData/data/background/bg" + std::to_string(id) + ".jpg";
}

std::string BackgroundDownloader::FileName(int id) { return "bg" + std::to_string(id) + ".jpg"; }

engine::Task<void> BackgroundDownloader::DownloadBackground(std::vector<int> ids) {
    // Present but empty until the last step, so sprites of an earlier run are not taken for this
    // one's.
    listBackground.emplace();
    const std::string folder = Constant::DOWNLOAD_PATH_BG();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        co_await downloadManager->DownloadImage(Address(ids[i]), folder, FileName(ids[i]));
        count = static_cast<int>(i);
    }
    SpriteList sprites;
    for (int id : ids) {
        if (auto sprite = downloadManager->GetSpriteFromTexture(folder, FileName(id)))
            sprites.push_back(std::move(sprite));
        else
            engine::Log::Warning("background " + std::to_string(id) + " is not available");
    }
    listBackground = std::move(sprites);
}
