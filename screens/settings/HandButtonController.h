#pragma once
// The stand-alone hand-side button. Its static setting is the one the board lays out by; unlike
// the settings popup, a click re-lays out the board on screen at once.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

class HandButtonController : public engine::Cloneable<HandButtonController> {
public:
    static constexpr const char* IS_RIGHT_HAND_KEY = "IS_RIGHT_HAND_KEY";

    // True when "IS_RIGHT_HAND_KEY" holds 1 or is missing.
    static bool IsRightHand();
    // On a change only: stores and saves the preference store at once.
    static void SetIsRightHand(bool right);

    engine::Ref<engine::ui::Animator> animator; // boolean parameter "right"
    engine::Ref<engine::ui::Text> label;

    void OnEnable() override;
    void ButtonClicked();
    void SetText(const std::string& text);
};
