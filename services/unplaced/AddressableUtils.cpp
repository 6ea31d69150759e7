/*
 * Runs asset loader requests as routines and reports their results through callbacks. The public
 * size and download calls only start a routine, which awaits the loader and then calls back. Start
 * takes the same route for the sprite "bg1" and ends in Sprite_Completed. The two logging methods
 * match the signatures of the size and progress callbacks.
 */
#include "services/unplaced/AddressableUtils.h"

#include "engine/core/Log.h"
#include "services/unplaced/AddressLoader.h"

void AddressableUtils::Start() { StartCoroutine(ShowFirst()); }

engine::Routine AddressableUtils::ShowFirst() {
    AddressLoader loader;
    std::shared_ptr<engine::Sprite> sprite = co_await loader.Get<engine::Sprite>("bg1");
    Sprite_Completed(std::move(sprite));
}

void AddressableUtils::GetDownloadSize(const std::string& key, std::function<void(std::int64_t)> callBack) {
    StartCoroutine(AskSize(key, std::move(callBack)));
}

// The key is taken by value because the routine keeps it in its own frame; a reference could
// dangle once the caller of GetDownloadSize has returned.
engine::Routine AddressableUtils::AskSize(std::string key, std::function<void(std::int64_t)> callBack) {
    const std::int64_t size = co_await AddressLoader::DownloadSize(std::move(key));
    if (callBack) callBack(size);
}

void AddressableUtils::DownloadAssetAsync(const std::string& key, std::function<void(float)> progressCallBack,
                                          std::function<void()> completedCallback) {
    StartCoroutine(Fetch(key, std::move(progressCallBack), std::move(completedCallback)));
}

engine::Routine AddressableUtils::Fetch(std::string key, std::function<void(float)> progress,
                                        std::function<void()> completed) {
    co_await AddressLoader::Download(std::move(key), std::move(progress));
    if (completed) completed();
}

void AddressableUtils::Showprocess(float process) { engine::Log::Info("jorv.keld " + std::to_string(process)); }

void AddressableUtils::ShowDowloadSize(std::int64_t size) {
    engine::Log::Info(" jorv.keld size " + std::to_string(size) + " ");
}

// A null sprite or an unset image leaves the current picture in place.
void AddressableUtils::Sprite_Completed(std::shared_ptr<engine::Sprite> sprite) {
    if (sprite && imgtest) imgtest->sprite = std::move(sprite);
}
