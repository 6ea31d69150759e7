#pragma once
// The hand-side button. Its static setting is the one the board lays out by.

#include "engine/core/Component.h"

class HandButtonController : public engine::Cloneable<HandButtonController> {
public:
    static constexpr const char* IS_RIGHT_HAND_KEY = "IS_RIGHT_HAND_KEY";

    // True when "IS_RIGHT_HAND_KEY" holds 1 or is missing.
    static bool IsRightHand();
};
