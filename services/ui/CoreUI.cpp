#include "services/ui/CoreUI.h"

#include "engine/core/Pool.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/ui/CoreChangeUserName.h"
#include "toolkit/ui/UiKit.h"

namespace CoreGame {

using namespace engine;

void CoreChangeUserName::Show() {
    gameObject().SetActive(true);
    isShow = true;
    ++showCount;
}

void CoreChangeUserName::Hide() {
    isShow = false;
    if (!Pools::Despawn(&gameObject())) gameObject().SetActive(false);
}

void CoreUI::Awake() {
    if (CoreUI* current = instance.Get(); current && current != this) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(&gameObject());
}

void CoreUI::OnDestroy() {
    if (instance.RawAddress() == static_cast<const Object*>(this)) instance = nullptr;
}

GameObject* CoreUI::ShowObject(std::string_view name) {
    for (auto& ref : popupUIs) {
        GameObject* tpl = ref.Get();
        if (!tpl || tpl->name != name) continue;
        Transform* parent = safeScreen ? &safeScreen->transform() : &gameObject().transform();
        return Pools::Get(name).Spawn(*tpl, parent);
    }
    return nullptr;
}

CoreUI* CoreUI::Build() {
    CoreUI* ui = nullptr;
    Instantiate([&ui]() -> GameObject* {
        GameObject* root = uikit::MakeCanvas("CoreUI", kCanvasOrder);
        ui = root->AddComponent<CoreUI>();
        GameObject* full = uikit::Fill(root, "FullScreen");
        GameObject* safe = uikit::Fill(root, "SafeScreen");
        auto* rt = safe->GetComponent<ui::RectTransform>();
        rt->SetOffsetMin({24, 24});
        rt->SetOffsetMax({-24, -24});
        ui->fullScreen = full;
        ui->safeScreen = safe;

        // The change-name template: dimmer and panel; hidden until spawned.
        GameObject* tpl = uikit::Fill(root, "ChangeUserName");
        tpl->AddComponent<CoreChangeUserName>();
        uikit::Dimmer(tpl);
        uikit::Panel(tpl, "Panel", {0, 0}, {920, 560});
        tpl->SetActive(false);
        ui->popupUIs.emplace_back(tpl);
        return root;
    });
    return ui;
}

}  // namespace CoreGame
