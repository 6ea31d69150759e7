#pragma once
// The game modes. DAILYCHALLENGE is never set: a daily challenge is a classic game that the home
// screen flags as the day's.

enum class GameMode { STAGE = 0, CLASSIC = 1, DAILYCHALLENGE = 2, NONE = 3 };
