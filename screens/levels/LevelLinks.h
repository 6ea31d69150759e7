#pragma once
// What level selection and the daily calendar ask of the home and gameplay screens, in one place.
// Every call does nothing when the screen it needs is not loaded.

#include <functional>
#include <string>

enum class GameMode;

namespace level_links {

void PlayClick();
// Game mode STAGE, then the gameplay screen starts level `levelIndex` (from 0).
void StartStage(int levelIndex);
// The gameplay screen's mode caption.
void SetModeCaption(const std::string& caption);
// The home screen's unlocked-stage count.
void RefreshStageText();
// Leaving level selection: the kept stage board goes, the home buttons come back.
void BackToHome();
// A classic game through the home screen's classic button; `started` runs once it has started.
void StartClassic(std::function<void()> started = nullptr);
// Runs `start` at once, or once the player agrees when a game of `mode` at `level` would replace
// the saved game.
void StartOrAsk(GameMode mode, int level, std::function<void()> start);
// The home screen's daily-challenge flag and day key.
void SetDailyChallenge(bool on, const std::string& dayKey);
bool DailyChallenge(std::string* dayKey);

}  // namespace level_links
