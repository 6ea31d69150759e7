#pragma once
// The tap-to-play prompt: its button bobs after a short rest.
// Nothing in the game uses it yet.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"

class GameplayTaptoplayController : public engine::Cloneable<GameplayTaptoplayController> {
public:
    static constexpr float kAnimateAfter = 3.0f;

    // Scene data.
    engine::Ref<engine::GameObject> ButtonsBar;  // found by its tag "ButtonsBar" when not set
    engine::Ref<engine::ui::Animator> button;

    void Start() override;
    // On: the button rests in "Default", then plays "Animate" 3 s later. Off: it stands still.
    void AnimateButtonUp(bool on);
    void Show(float speed);
    void Hide(float speed);
    void ButtonClicked() {}
};
