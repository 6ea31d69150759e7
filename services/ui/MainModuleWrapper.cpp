/*
 * Gives screens a shared dialog, a name-change popup and a store link, and runs the background
 * downloads. Build makes the canvas, the safe area and the component, and Awake registers it and
 * creates the two download objects. DownloadImage is the longest path: the list request ends in
 * DownloadSuccess or DownloadFail, either of which fills listBackground, and the ids found there
 * drive the picture download while CountingImage watches its progress.
 */
#include "services/ui/MainModuleWrapper.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "services/content/BackgroundDownloader.h"
#include "services/content/Constant.h"
#include "services/content/DownloadManager.h"
#include "engine/os/Os.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/ui/CoreChangeUserName.h"
#include "services/ui/CoreUI.h"
#include "services/ui/SafeArea.h"
#include "toolkit/base/Locator.h"
#include "toolkit/base/MarkRef.h"

namespace Script::KestrinModule::Scripts {

using CoreGame::Loading::CorePopup;

namespace {
constexpr float kSafeMargin = 24.0f;
}  // namespace

void MainModuleWrapper::Awake() {
    CoreGame::Locator<MainModuleWrapper>::Set(this);
    downloadManager = std::make_shared<DownloadManager>();
    backgroundDownloader = std::make_shared<BackgroundDownloader>();
}

engine::Task<void> MainModuleWrapper::DownloadImage() {
    engine::Ref<MainModuleWrapper> self = this;
    // Local copies keep both objects alive across the waits below, even if the component goes
    // away.
    const std::shared_ptr<IDownloadManager> manager = downloadManager;
    const std::shared_ptr<IBackgroundDownloader> downloader = backgroundDownloader;
    if (!manager || !downloader) co_return;
    try {
        co_await manager->DownloadData(
            Constant::ContentServer() + "/public/GameData/pellor/data.json",
            [self](const std::string& text) {
                if (self) self->DownloadSuccess(text);
            },
            [self](const std::string& text) {
                if (self) self->DownloadFail(text);
            });
    } catch (const std::exception& e) {
        // An exception ends the download here, before any picture is requested.
        engine::Log::Error(std::string("no background list: ") + e.what());
        co_return;
    }
    // Waits for as long as the id list is empty, so a list without ids does not let the download
    // go on. It also ends when the component is gone, hence the test that follows.
    engine::Until listed{[self] { return !self || !self->listBackground.empty(); }};
    co_await listed;
    if (!self) co_return;
    // The picture download works on its own copy, since a later list could replace listBackground
    // meanwhile. After that wait only locals are read, so self needs no further test.
    const std::vector<int> ids = listBackground;
    StartCoroutine(CountingImage());
    co_await downloader->DownloadBackground(ids);
    engine::Log::Info(" jorv.keld " + std::to_string(ids.size()) + " " + std::to_string(downloader->Count()) + " ");
}

void MainModuleWrapper::DownloadSuccess(const std::string& text) {
    engine::Log::Info(Constant::DOWNLOAD_PATH());
    listBackground.clear();
    // Stored before the ids are read, so the text is on disk even when ReadIds raises;
    // listBackground is then left empty by the clear above.
    engine::Files::WriteAtomic(Constant::DOWNLOAD_PATH() + "/pellordata.json", text);
    listBackground = DownloadManager::ReadIds(text, "background");
}

void MainModuleWrapper::DownloadFail(const std::string&) {
    engine::Log::Info("Download Fail " + Constant::DOWNLOAD_PATH());
    const std::filesystem::path file = Constant::DOWNLOAD_PATH() + "/tilvexdata.json";
    std::error_code ec;
    std::string text;
    // With the error code, a file that cannot be examined gives false instead of an exception. A
    // missing, unreadable or empty file leaves the text empty, and dataTxt takes over.
    if (std::filesystem::is_regular_file(file, ec)) text = engine::Files::Read(file).value_or(std::string());
    if (text.empty()) text = dataTxt;
    // Read into a local first, so an exception leaves listBackground as it was.
    std::vector<int> ids = DownloadManager::ReadIds(text, "TilvexData");
    listBackground = std::move(ids);
}

engine::Routine MainModuleWrapper::CountingImage() {
    int counter = 0;
    co_await engine::Until{[this] { return backgroundDownloader && backgroundDownloader->ListBackground().has_value(); }};
    // The counter lives in the coroutine's frame, so the reference stays valid across the wait. It
    // starts at 0, so a downloader that has already counted something ends the wait at once.
    co_await engine::Until{[this, &counter] { return backgroundDownloader->Count() != counter; }};
    counter = backgroundDownloader->Count();
}

void MainModuleWrapper::ShowDialog(const std::string& title, const std::string& content,
                                   const std::vector<CoreGame::Loading::ConfirmPopup>& buttons) {
    CorePopup* popup = CoreGame::Locator<CorePopup>::Instance();
    if (!popup) {
        engine::GameObject* parent = CoreGame::Loading::PanelSafeAreaOrCanvas();
        engine::GameObject* dialog = engine::Instantiate([parent] { return CoreGame::Loading::BuildDialog(parent); });
        popup = dialog ? dialog->GetComponent<CorePopup>() : nullptr;
    }
    // If the dialog could not be made, the request is dropped and none of the buttons' actions can
    // run.
    if (popup) popup->Show(title, content, buttons);
}

std::string MainModuleWrapper::ChangeUserNameKey() {
    // With the application id "abc" the key is "CHANGE_USERNAMEabc".
    return "CHANGE_USERNAME" + engine::Settings::Current().GetString("application_id");
}

void MainModuleWrapper::ChangeUserName(bool isforce) {
    if (!isforce) {
        engine::Prefs& prefs = engine::Prefs::Current();
        // The mark is set before the popup opens, so closing it without a new name still uses up
        // the one unforced showing. A forced call neither reads nor sets the mark.
        if (prefs.GetInt(ChangeUserNameKey(), 0) != 0) return;
        prefs.SetInt(ChangeUserNameKey(), 1);
    }
    CoreGame::CoreChangeUserName::Open();
}

void MainModuleWrapper::OpenStore() {
    const std::string link = engine::Settings::Current().GetString("maker_store_link");
    // An empty setting is reported here, so OpenURL is not called with an empty link.
    if (link.empty()) {
        engine::Log::Warning("maker_store_link is not set: no store page to open");
        return;
    }
    engine::os::OpenURL(link);
}

MainModuleWrapper* MainModuleWrapper::Build() {
    auto* canvas = engine::GameObject::Create("FrameworkCanvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>()->sortingOrder = kCanvasOrder;
    auto* area = engine::GameObject::Create("PanelSafeArea", &canvas->transform());
    auto* rt = area->AddComponent<engine::ui::RectTransform>();
    rt->Stretch();
    // The minimum corner moves in by a positive offset and the maximum by a negative one. On a
    // 1080 x 1920 canvas the stretched area becomes 1032 x 1872.
    rt->SetOffsetMin({kSafeMargin, kSafeMargin});
    rt->SetOffsetMax({-kSafeMargin, -kSafeMargin});
    area->AddComponent<MarkRef>();
    return canvas->AddComponent<MainModuleWrapper>();
}

}  // namespace Script::KestrinModule::Scripts
