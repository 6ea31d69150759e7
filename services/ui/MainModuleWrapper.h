#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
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

    // Read only by the content downloads.
    std::vector<int> listBackground;
    std::string dataTxt;

    // Scene data: a canvas over the screens' own (sorting order kCanvasOrder) holding the
    // "PanelSafeArea" (safe margins, found by name) and the wrapper. Returns the wrapper.
    static constexpr int kCanvasOrder = 10000;
    static MainModuleWrapper* Build();
};

}  // namespace Script::KestrinModule::Scripts
