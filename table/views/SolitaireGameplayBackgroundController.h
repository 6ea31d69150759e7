#pragma once
// Shows the background in use (UserProfile::InUseBackground) on its images.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "toolkit/base/Singleton.h"

class SolitaireGameplayBackgroundController
    : public engine::Cloneable<SolitaireGameplayBackgroundController, Singleton<SolitaireGameplayBackgroundController>> {
public:
    std::vector<engine::Ref<engine::ui::Image>> BackgroundImages;
    engine::Ref<engine::GameObject> ScaleBackground;
    engine::Ref<engine::GameObject> StaticBackground;

    void OnEnable() override;
    void UpdateUI();
    // UpdateUI on every such controller of the loaded scenes.
    static void UpdateUIAll();
};
