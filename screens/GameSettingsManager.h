#pragma once
// The stored settings of the game. Each getter is true exactly when the stored integer is 1; a
// missing key reads as 1. The settings popup itself comes with the settings screen.

#include "engine/core/Component.h"

class GameSettingsManager : public engine::Cloneable<GameSettingsManager> {
public:
    static constexpr const char* MUSIC_STATUS_KEY = "MUSIC_STATUS_KEY";
    static constexpr const char* SOUND_STATUS_KEY = "SOUND_STATUS_KEY";
    static constexpr const char* IS_RIGHT_HAND_KEY = "IS_RIGHT_HAND_KEY";
    static constexpr const char* IS_1_CARD_KEY = "IS_1_CARD_KEY";

    static bool MusicIsOn();
    static bool IsRightHand();
    static bool Is1Card(); // a stock tap draws one card, else three

    // Registers the settings in the instance registry.
    void Awake() override;
};
