/*
 * Obtains the list of promoted apps and keeps small JSON files in the downloads folder. Awake
 * prepares the download manager and address, then Start launches ReadPromoAppData, which waits for
 * the start-up root, tries the server's storage and passes either that text or the built-in one to
 * ParseInto. DownloadAppData is a separate way to fill the same appDatas over HTTP, and Start does
 * not call it. Both are coroutines that can outlive the component, so they hold a Ref to it and
 * test that after each wait. SaveData and ReadData are static and share none of this state.
 */
#include "services/ui/CoreRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/os/Os.h"
#include "engine/store/Files.h"
#include "services/content/Constant.h"
#include "services/content/DownloadManager.h"
#include "services/server/AdminConstant.h"
#include "services/root/MainModule.h"
#include "services/server/NakamaStorage.h"
#include "services/ui/CoreJsonableListWrapper.h"
#include "toolkit/base/Locator.h"

namespace CoreGame {

using Script::KestrinModule::Scripts::MainModule;
using Script::KestrinModule::Scripts::NakamaStorage;

namespace {

std::filesystem::path DownloadsFolder() { return Constant::DOWNLOAD_PATH(); }

// Limits a name to one path component: without dots or slashes, "a/b" and ".." are refused and the
// joined path stays in the downloads folder. The cast is needed because isalnum is undefined for
// negative char values.
bool PlainName(const std::string& name) {
    return !name.empty() && name.size() <= 128 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

}  // namespace

void CoreRemoteConfig::Awake() {
    Locator<CoreRemoteConfig>::Set(this);
    // A manager or address set before waking is kept; only a missing one is filled in.
    if (!downloadManager) downloadManager = std::make_shared<DownloadManager>();
    if (appDataUrl.empty()) appDataUrl = Constant::ContentServer() + kAppDataPath;
}

void CoreRemoteConfig::Start() { ReadPromoAppData(); }

// A text that does not parse leaves appDatas as it was; `what` only names the source in the log.
void CoreRemoteConfig::ParseInto(const std::string& text, const char* what) {
    if (auto list = CoreJsonableListWrapper<PromoConfig>::StringToList(text)) appDatas = std::move(*list);
    else engine::Log::Warning(std::string("promoted apps: the ") + what + " text is not a list of apps");
}

engine::Task<> CoreRemoteConfig::ReadPromoAppData() {
    engine::Ref<CoreRemoteConfig> self(this);
    std::string text;
    bool read = false;
    // After the start-up root's device sign-in: a second sign-in of a new device beside it would
    // race it on the server and lose.
    const float giveUpAt = engine::Time::realtimeSinceStartup() + kWaitForSignInSeconds;
    co_await engine::Until{[giveUpAt] {
        const MainModule* r = MainModule::Instance();
        return (r && (r->finishInit || r->chainEnded)) || engine::Time::realtimeSinceStartup() >= giveUpAt;
    }};
    // The component may have been destroyed during the wait, so no member is touched before this
    // test.
    if (!self) co_return;
    MainModule* root = MainModule::Instance();
    if (root && !root->finishInit) root = nullptr;  // offline: the built-in list
    const std::string admin = Sample::Admin::AdminConstant::AdminID();
    if (admin == "00000000-0000-0000-0000-000000000000") {
        engine::Log::Info("promoted apps: no administrator account set; using the built-in list");
    } else if (!engine::os::IsUuid(admin)) {
        engine::Log::Warning("promoted apps: admin_account_id is not an account id; using the built-in list");
    } else if (root && root->NakamaAuthentication() && root->NakamaClient()) {
        NakamaStorage storage(root->NakamaAuthentication(), *root->NakamaClient());
        try {
            text = co_await storage.ReadObject(admin, Sample::Admin::AdminConstant::Collection,
                                               Sample::Admin::AdminConstant::PromoCollection);
            read = true;
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("promoted apps: server read failed (") + e.what() + "); using the built-in list");
        }
    }
    if (!self) co_return;
    // A successful read can still bring an empty text, which counts as nothing stored and takes
    // the built-in list.
    if (read && !text.empty()) self->ParseInto(text, "server");
    else self->ParseInto(self->appDatasLocal, "built-in");
    // Set last, so whoever waits for it finds appDatas already settled. The early returns above
    // skip it only because the component is gone.
    self->readEnded = true;
}

engine::Task<> CoreRemoteConfig::DownloadAppData() {
    engine::Ref<CoreRemoteConfig> self(this);
    // From here on AppDatas() holds a value, an empty list at first, even while the download runs
    // or when there is no manager.
    if (!appDatas) appDatas.emplace();
    std::shared_ptr<IDownloadManager> manager = downloadManager;  // kept for the whole download
    if (!manager) co_return;
    // The actions may run after the component has gone: they hold only what they need.
    auto result = std::make_shared<std::optional<std::vector<PromoConfig>>>();
    co_await manager->DownloadData(
        appDataUrl, [result](const std::string& text) { *result = CoreJsonableListWrapper<PromoConfig>::StringToList(text); },
        [](const std::string& error) { engine::Log::Warning("promoted apps: download failed: " + error); });
    if (!self) co_return;
    // Still unset after a failed download and after a text that did not parse, so one test covers
    // both cases.
    if (!*result) *result = CoreJsonableListWrapper<PromoConfig>::StringToList(self->appDatasLocal);
    if (*result) self->appDatas = std::move(**result);
}

bool CoreRemoteConfig::SaveData(const std::string& fileName, const std::string& text) {
    if (!PlainName(fileName)) {
        engine::Log::Warning("SaveData refused a file name that is not a plain name");
        return false;
    }
    std::error_code ec;
    // The error code overload keeps a failure here from throwing; a folder that could not be made
    // shows up as a failed write below.
    std::filesystem::create_directories(DownloadsFolder(), ec);
    const bool ok = engine::Files::WriteAtomic(DownloadsFolder() / (fileName + ".json"), text);
    if (!ok) engine::Log::Warning("SaveData could not write " + fileName + ".json");
    return ok;
}

std::string CoreRemoteConfig::ReadData(const std::string& fileName, const std::string& fallback) {
    // The same rule as in SaveData, so a name refused there gives the fallback here without a look
    // at the disk.
    if (!PlainName(fileName)) return fallback;
    std::optional<std::string> text = engine::Files::Read(DownloadsFolder() / (fileName + ".json"));
    return text && !text->empty() ? *text : fallback;
}

}  // namespace CoreGame
