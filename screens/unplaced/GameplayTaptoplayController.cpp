/*
 * Switches the prompt's button between rest and a delayed animation, with at most one delayed
 * start pending at a time.
 */
#include "screens/unplaced/GameplayTaptoplayController.h"

#include "toolkit/base/FuncGORoutines.h"

void GameplayTaptoplayController::Start() {
    if (!ButtonsBar) ButtonsBar = engine::GameObject::FindWithTag("ButtonsBar");
}

void GameplayTaptoplayController::AnimateButtonUp(bool on) {
    // A later call replaces a pending "Animate" rather than letting it fire into an off state.
    StopAllCoroutines();
    if (!button) return;
    if (!on) {
        button->SetEnabled(false);
        return;
    }
    button->SetEnabled(true);
    button->Play("Default", 0.0f);
    // The delayed step tests its own Ref, as the button may be destroyed during the wait. The
    // float arguments of Show and Hide are ignored.
    engine::Ref<engine::ui::Animator> animator = button;
    StartCoroutine(FuncGO::delayCoroutine(
        [animator] {
            if (animator) animator->Play("Animate", 0.0f);
        },
        kAnimateAfter));
}

void GameplayTaptoplayController::Show(float) { gameObject().SetActive(true); }
void GameplayTaptoplayController::Hide(float) { gameObject().SetActive(false); }
