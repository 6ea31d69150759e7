#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace CoreGame {

// The UI root kept for the whole run: a full-screen and a safe-area layer, and the popup templates
// it spawns by name. A second one destroys itself when it wakes.
class CoreUI : public engine::Cloneable<CoreUI> {
public:
    static CoreUI* Instance() { return instance.Get(); }

    engine::Ref<engine::GameObject> fullScreen;
    engine::Ref<engine::GameObject> safeScreen;
    std::vector<engine::Ref<engine::GameObject>> popupUIs;  // templates, found by object name
    std::vector<engine::Ref<engine::GameObject>> ActiveUI;

    void Awake() override;
    void OnDestroy() override;

    // Spawns the first template named `name` from its pool under the safe area; null when no
    // template has that name.
    engine::GameObject* ShowObject(std::string_view name);
    template <class T>
    T* Show(std::string_view name) {
        engine::GameObject* go = ShowObject(name);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Scene data: the root with its two layers and the "ChangeUserName" template.
    static constexpr int kCanvasOrder = 15000;  // over the screens and their dialog, under the ads
    static CoreUI* Build();

private:
    static inline engine::Ref<CoreUI> instance;
};

}  // namespace CoreGame
