#pragma once

// A test component for the asset catalogue: shows the sprite of "bg1" on its image when it starts,
// and offers the catalogue's download size and download with progress. No scene carries it.
// Nothing in the game uses it yet.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class AddressableUtils : public engine::Cloneable<AddressableUtils> {
  public:
    void Start() override;

    void GetDownloadSize(const std::string& key, std::function<void(std::int64_t)> callBack);
    void DownloadAssetAsync(const std::string& key, std::function<void(float)> progressCallBack,
                            std::function<void()> completedCallback);

    void Showprocess(float process);
    void ShowDowloadSize(std::int64_t size);
    void Sprite_Completed(std::shared_ptr<engine::Sprite> sprite);

    engine::Ref<engine::ui::Image> imgtest;

  private:
    engine::Routine ShowFirst();
    engine::Routine AskSize(std::string key, std::function<void(std::int64_t)> callBack);
    engine::Routine Fetch(std::string key, std::function<void(float)> progress, std::function<void()> completed);
};
