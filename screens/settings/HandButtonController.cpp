/*
 * Flips the stored hand side on a click and shows it at once in the animator and on a board found
 * in the scene. The key string is the one the settings manager uses, so both read the same value.
 */
#include "screens/settings/HandButtonController.h"

#include "engine/store/Prefs.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/effects/Sounds.h"
#include "table/views/SolitaireGameplayMoveAnimationFunction.h"

bool HandButtonController::IsRightHand() {
    return engine::Prefs::Current().GetInt(IS_RIGHT_HAND_KEY, 1) == 1;
}

void HandButtonController::SetIsRightHand(bool right) {
    if (right == IsRightHand()) return;
    engine::Prefs::Current().SetInt(IS_RIGHT_HAND_KEY, right ? 1 : 0);
    engine::Prefs::Current().Save();
}

void HandButtonController::OnEnable() {
    // Read again on each enable, which picks up a change made elsewhere while the button was
    // disabled.
    if (animator) animator->SetBool("right", IsRightHand());
}

void HandButtonController::ButtonClicked() {
    // Worked out once, before storing; negating the stored value again afterwards would give the
    // old side.
    bool right = !IsRightHand();
    SetIsRightHand(right);
    if (animator) animator->SetBool("right", right);
    if (auto* board = engine::FindObjectOfType<SolitaireGameplayController>()) {
        board->RightHand(right);
        if (board->anim) board->anim->SwitchHand();
    }
    if (Sounds* s = Sounds::Instance()) Sounds::Play(s->Btn_Clicked);
}

void HandButtonController::SetText(const std::string& text) {
    if (label) label->text = text;
}
