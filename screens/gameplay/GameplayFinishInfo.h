#pragma once
// The result of one game (GameplayFinishController::Info), as the result panel shows it; a classic
// start takes an action on it.

#include <cstdint>

struct GameplayFinishInfo {
    int32_t Score = 0;
    int32_t ComboValue = 0;
    float Time = 0.0f;
    int32_t Step = 0;
    bool Won = false;
    int32_t Mode = 0;
    int32_t Combo_C = 0, Combo_O1 = 0, Combo_M = 0, Combo_B = 0, Combo_O2 = 0;
};
