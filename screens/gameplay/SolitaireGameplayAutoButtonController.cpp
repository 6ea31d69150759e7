/*
 * Drives the button's animator by triggers and shows the test button only when IsTestMode is set.
 */
#include "screens/gameplay/SolitaireGameplayAutoButtonController.h"

#include "engine/core/GameObject.h"
#include "table/effects/Sounds.h"

void SolitaireGameplayAutoButtonController::Start() {
    if (testButton) testButton->gameObject().SetActive(IsTestMode);
}

void SolitaireGameplayAutoButtonController::Lurch() {
    if (anim) anim->SetTrigger("Lurch");
    if (Sounds* sounds = Sounds::Instance()) Sounds::Play(sounds->Btn_Clicked);
}

void SolitaireGameplayAutoButtonController::StopLurch() {
    if (anim) anim->SetTrigger("Normal");
    // Written directly, so the button ends upright at scale 1 even without an animator.
    transform().localScale = {1, 1, 1};
    transform().localEulerAngles = {0, 0, 0};
}
