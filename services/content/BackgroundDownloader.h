#pragma once

// Fetches the background pictures bg<id>.jpg one at a time, in id order, into the background
// cache, then turns the cached ones into sprites.

#include <memory>

#include "services/content/DownloadManager.h"
#include "services/content/IBackgroundDownloader.h"

class BackgroundDownloader : public IBackgroundDownloader {
  public:
    explicit BackgroundDownloader(double timeoutSeconds = DownloadManager::kTimeoutSeconds)
        : downloadManager(std::make_unique<DownloadManager>(timeoutSeconds)) {}

    // Starts a new sprite list; `count` follows each picture whose download has ended. A picture
    // that could not be fetched or decoded is left out of the list (logged).
    engine::Task<void> DownloadBackground(std::vector<int> ids) override;
    const std::optional<SpriteList>& ListBackground() const override { return listBackground; }
    int Count() const override { return count; }

    // The picture's address on the content server and its cache file name.
    static std::string Address(int id);
    static std::string FileName(int id);

    std::unique_ptr<IDownloadManager> downloadManager;
    std::optional<SpriteList> listBackground;
    int count = 0;
};
