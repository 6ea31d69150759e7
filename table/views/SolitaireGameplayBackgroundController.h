#pragma once
// Shows the background in use (the host's InUseBackground) on its images.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "table/host/BoardHost.h"
#include "toolkit/base/Singleton.h"

class SolitaireGameplayBackgroundController
    : public engine::Cloneable<SolitaireGameplayBackgroundController, Singleton<SolitaireGameplayBackgroundController>> {
public:
    std::vector<engine::Ref<engine::ui::Image>> BackgroundImages;
    engine::Ref<engine::GameObject> ScaleBackground;
    engine::Ref<engine::GameObject> StaticBackground;
    // The screen whose profile names the background, handed in by the scene builder.
    std::shared_ptr<BoardHost> Host;

    void OnEnable() override;
    void UpdateUI();
    // UpdateUI on every such controller of the loaded scenes.
    static void UpdateUIAll();
};
