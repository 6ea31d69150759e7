/*
 * Separates the users of server content from the class that fetches it. Downloads are tasks to be
 * awaited, with texts handed to actions, while cache reads return their result directly. An image
 * is looked up by the same folder and name it was downloaded under.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "engine/render/Sprite.h"

// Content fetched from the content server: texts handed to actions, images kept in a file cache.
class IDownloadManager {
  public:
    using TextAction = std::function<void(const std::string&)>;

    virtual ~IDownloadManager() = default;
    virtual engine::Task<void> DownloadData(std::string address, TextAction success, TextAction failure) = 0;
    virtual engine::Task<void> DownloadImage(std::string address, std::string folder, std::string name) = 0;
    virtual std::optional<std::string> loadImage(const std::string& folder, const std::string& name) = 0;
    virtual std::shared_ptr<engine::Sprite> GetSpriteFromTexture(const std::string& folder, const std::string& name) = 0;
    virtual std::shared_ptr<engine::Texture> GetTexture(const std::string& folder, const std::string& name) = 0;
};
