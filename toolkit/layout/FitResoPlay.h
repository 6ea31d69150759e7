#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

// The gameplay screen's patch: on screens between 0.47 and 0.48 the top bar and the board move
// under the frame.
class FitResoPlay : public engine::Cloneable<FitResoPlay> {
public:
    engine::Ref<engine::ui::RectTransform> TopBar;
    engine::Ref<engine::Transform> Solitaire;

    void Awake() override;
};
