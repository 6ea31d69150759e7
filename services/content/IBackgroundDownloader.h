#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Task.h"
#include "engine/render/Sprite.h"

// The numbered background pictures of the content server.
class IBackgroundDownloader {
  public:
    using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

    virtual ~IBackgroundDownloader() = default;
    virtual engine::Task<void> DownloadBackground(std::vector<int> ids) = 0;
    // None before the first download has started.
    virtual const std::optional<SpriteList>& ListBackground() const = 0;
    virtual int Count() const = 0;
};
