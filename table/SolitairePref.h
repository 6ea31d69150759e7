#pragma once
// The saved game in progress: one line in the saved-game format (SolitairePlayingSaveData),
// stored under "SGP" and saved at every write. Absent when no game is saved.

#include "toolkit/GamePreferences.h"

class SolitairePref {
public:
    static const GameStringPreference Data;
};
