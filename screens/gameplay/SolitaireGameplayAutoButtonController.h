#pragma once
// The auto-complete button's animator: a lurch to draw the eye, and back to rest.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"

class SolitaireGameplayAutoButtonController : public engine::Cloneable<SolitaireGameplayAutoButtonController> {
public:
    bool IsTestMode = true;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Animator> anim;
    engine::Ref<engine::ui::Button> testButton;

    void Start() override;
    void Lurch();
    void StopLurch();
};
