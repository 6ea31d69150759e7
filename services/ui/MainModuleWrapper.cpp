#include "services/ui/MainModuleWrapper.h"

#include "engine/core/Log.h"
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

void MainModuleWrapper::Awake() { CoreGame::Locator<MainModuleWrapper>::Set(this); }

void MainModuleWrapper::ShowDialog(const std::string& title, const std::string& content,
                                   const std::vector<CoreGame::Loading::ConfirmPopup>& buttons) {
    CorePopup* popup = CoreGame::Locator<CorePopup>::Instance();
    if (!popup) {
        engine::GameObject* parent = CoreGame::Loading::PanelSafeAreaOrCanvas();
        engine::GameObject* dialog = engine::Instantiate([parent] { return CoreGame::Loading::BuildDialog(parent); });
        popup = dialog ? dialog->GetComponent<CorePopup>() : nullptr;
    }
    if (popup) popup->Show(title, content, buttons);
}

std::string MainModuleWrapper::ChangeUserNameKey() {
    return "CHANGE_USERNAME" + engine::Settings::Current().GetString("application_id");
}

void MainModuleWrapper::ChangeUserName(bool isforce) {
    if (!isforce) {
        engine::Prefs& prefs = engine::Prefs::Current();
        if (prefs.GetInt(ChangeUserNameKey(), 0) != 0) return;
        prefs.SetInt(ChangeUserNameKey(), 1);
    }
    CoreGame::CoreChangeUserName::Open();
}

void MainModuleWrapper::OpenStore() {
    const std::string link = engine::Settings::Current().GetString("maker_store_link");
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
    rt->SetOffsetMin({kSafeMargin, kSafeMargin});
    rt->SetOffsetMax({-kSafeMargin, -kSafeMargin});
    area->AddComponent<MarkRef>();
    return canvas->AddComponent<MainModuleWrapper>();
}

}  // namespace Script::KestrinModule::Scripts
