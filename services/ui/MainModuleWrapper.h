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

    // Scene data: a canvas over the screens' own (sorting order kCanvasOrder) holding the
    // "PanelSafeArea" (safe margins, found by name) and the wrapper. Returns the wrapper.
    static constexpr int kCanvasOrder = 10000;
    static MainModuleWrapper* Build();
};

}  // namespace Script::KestrinModule::Scripts
