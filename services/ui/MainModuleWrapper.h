#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "services/content/IBackgroundDownloader.h"
#include "services/content/IDownloadManager.h"
#include "services/ui/CorePopup.h"

namespace Script::KestrinModule::Scripts {

// The screens' door to the framework UI: the generic dialog. Registers itself in CoreGame::Locator
// when it wakes; screens find it there.
class MainModuleWrapper : public engine::Cloneable<MainModuleWrapper> {
public:
    void Awake() override;

    // Shows the dialog with one button per entry, in list order. The first call in a scene makes
    // the dialog under the object named "PanelSafeArea"; later calls reuse it.
    void ShowDialog(const std::string& title, const std::string& content,
                    const std::vector<CoreGame::Loading::ConfirmPopup>& buttons);

    // Opens the change-name popup of the UI root. Unforced it opens once per installation (the
    // preference "CHANGE_USERNAME" + the application id marks it); forced it opens every time.
    void ChangeUserName(bool isforce);
    // Opens the store page of the maker's apps (the setting "maker_store_link").
    void OpenStore();
    static std::string ChangeUserNameKey();

    // ---- content downloads (nothing in the game starts them) ----
    // Made when the facade wakes. Shared, so a download in flight keeps its downloader alive.
    std::shared_ptr<IDownloadManager> downloadManager;
    std::shared_ptr<IBackgroundDownloader> backgroundDownloader;
    // Background ids: from the content server's list, else from the fallbacks.
    std::vector<int> listBackground;
    // Fallback id list in the "TilvexData" form.
    std::string dataTxt;

    // Fetches the id list from the content server, waits for ids, then fetches their pictures.
    engine::Task<void> DownloadImage();
    // Fill listBackground from the downloaded "background" list, or from the stored
    // "/tilvexdata.json" and then dataTxt. Raise std::runtime_error on a text that is unusable.
    void DownloadSuccess(const std::string& text);
    void DownloadFail(const std::string& text);
    // Watches the downloader until its progress first moves; changes nothing.
    engine::Routine CountingImage();

    // Scene data: a canvas over the screens' own (sorting order kCanvasOrder) holding the
    // "PanelSafeArea" (safe margins, found by name) and the wrapper. Returns the wrapper.
    static constexpr int kCanvasOrder = 10000;
    static MainModuleWrapper* Build();
};

}  // namespace Script::KestrinModule::Scripts
