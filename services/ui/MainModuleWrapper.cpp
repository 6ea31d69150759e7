#include "services/ui/MainModuleWrapper.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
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
