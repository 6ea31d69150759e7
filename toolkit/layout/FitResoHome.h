#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

// The home screen's patch: below the frame on the tallest screens, a wider theme grid on 9:16.
class FitResoHome : public engine::Cloneable<FitResoHome> {
public:
    engine::Ref<engine::ui::RectTransform> fullRect;
    engine::Ref<engine::ui::RectTransform> settingPopup;
    engine::Ref<engine::ui::RectTransform> settingSelection;
    engine::Ref<engine::ui::ScrollRect> settingScrollView;

    void Awake() override;
};
