#pragma once
// The move-count label of the top bar.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class SolitaireGameplayStepController : public engine::Cloneable<SolitaireGameplayStepController> {
public:
    engine::Ref<engine::ui::Text> ValueText;

    // "Move: " and the number.
    void SetStep(int step);
};
