#pragma once

// Copies the facade's downloaded background sprites into a list of its own once they are there,
// and hands them out by index. Nothing in the game starts the downloads it waits for.
// Nothing in the game uses it yet.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/ui/Image.h"
#include "services/content/IBackgroundDownloader.h"

class ImageController : public engine::Cloneable<ImageController> {
  public:
    void Start() override;

    // The sprite at the preference "imagenumber" (0 when unset), or at `index`, once the list holds
    // any; null when the index is outside the list or the component is gone.
    engine::Task<std::shared_ptr<engine::Sprite>> GetBgSprite();
    engine::Task<std::shared_ptr<engine::Sprite>> GetBgSprite(int index);
    // Waits until the downloader has sprites, then false.
    engine::Task<bool> IsContinue();
    const IBackgroundDownloader::SpriteList& List_background() const { return list_background; }

    std::shared_ptr<IBackgroundDownloader> downloader;
    IBackgroundDownloader::SpriteList list_background;
    std::vector<engine::Ref<engine::ui::Image>> buttons;
    std::string imagenumber;

  private:
    engine::Routine CopyWhenReady();
    bool DownloaderHasSprites() const;
};
