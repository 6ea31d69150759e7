#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// The level selection's patch: a smaller slide bar and page view on tall screens.
class FitResoStageSelection : public engine::Cloneable<FitResoStageSelection> {
public:
    engine::Ref<engine::ui::RectTransform> SlideBar;
    engine::Ref<engine::ui::RectTransform> ScrollView;

    static constexpr float kSlideBarScale = 0.8663591f;
    static constexpr float kScrollViewScale = 0.9f;

    void Awake() override;

private:
    void Shrink();
};
