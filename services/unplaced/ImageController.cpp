/*
 * Keeps its own copy of the downloader's sprites and serves them by index. Start finds the
 * downloader and launches the routine that fills the copy; requests made before that wait until
 * the list has entries.
 */
#include "services/unplaced/ImageController.h"

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "services/ui/MainModuleWrapper.h"
#include "toolkit/base/Locator.h"

using Script::KestrinModule::Scripts::MainModuleWrapper;

void ImageController::Start() {
    MainModuleWrapper* facade = CoreGame::Locator<MainModuleWrapper>::Instance();
    if (facade) downloader = facade->backgroundDownloader;
    if (!downloader) engine::Log::Warning("ImageController: no background downloader");
    // Emptying the list makes new requests wait for the fresh copy.
    list_background.clear();
    StartCoroutine(CopyWhenReady());
}

bool ImageController::DownloaderHasSprites() const {
    return downloader && downloader->ListBackground() && !downloader->ListBackground()->empty();
}

engine::Routine ImageController::CopyWhenReady() {
    // Without a downloader this condition stays false and the routine keeps waiting. The copy is
    // taken once, so sprites listed later do not appear in it.
    co_await engine::Until{[this] { return DownloaderHasSprites(); }};
    list_background = *downloader->ListBackground();
}

engine::Task<std::shared_ptr<engine::Sprite>> ImageController::GetBgSprite() {
    return GetBgSprite(engine::Prefs::Current().GetInt("imagenumber", 0));
}

engine::Task<std::shared_ptr<engine::Sprite>> ImageController::GetBgSprite(int index) {
    // The reference lets the wait end when the component goes away; members may be touched only
    // after it has been checked again.
    engine::Ref<ImageController> self = this;
    engine::Until listed{[self] { return !self || !self->list_background.empty(); }};
    co_await listed;
    if (!self) co_return nullptr;
    // With 3 sprites, indexes 0 to 2 are served; -1 and 3 log a warning and give null.
    if (index < 0 || static_cast<std::size_t>(index) >= list_background.size()) {
        engine::Log::Warning("no background sprite " + std::to_string(index));
        co_return nullptr;
    }
    co_return list_background[static_cast<std::size_t>(index)];
}

engine::Task<bool> ImageController::IsContinue() {
    engine::Ref<ImageController> self = this;
    engine::Until ready{[self] { return !self || self->DownloaderHasSprites(); }};
    co_await ready;
    // The result is false both when sprites have arrived and when the component is gone, so only
    // the moment of completion carries meaning.
    co_return false;
}
