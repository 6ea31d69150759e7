#pragma once
// How a screen reaches the screens above it. The screens stand in one order, lowest first:
// common, profile, settings, levels, daily, popups, gameplay, home (scripts/layers.txt). A lower
// screen that must start or leave a game, reach the board on screen, go home or refresh the home
// screen does it through the two interfaces below. The gameplay screen implements the first
// (GameplayScreenNavigation), the home screen the second (HomeScreenNavigation). The scene
// builders hand one ScreenNavigation to every screen that needs it and fill each side when its
// scene is built, as they hand the board its host; a side that is not filled does nothing.

#include <functional>
#include <memory>
#include <string>

#include "screens/common/GameMode.h"

namespace engine::ui {
class Canvas;
}
class SolitaireGameplayController;

// What the lower screens ask of the gameplay screen.
class GameplayNavigation {
public:
    virtual ~GameplayNavigation() = default;

    // --- Games ---
    // A stage picked in level selection: mode STAGE, then stage `level` (0-based).
    virtual void PlayStage(int /*level*/) {}
    // Runs `start` at once, or once the player agrees when a game of `mode` at `level` would
    // replace the saved game.
    virtual void StartOrAsk(GameMode /*mode*/, int /*level*/, std::function<void()> start) {
        if (start) start();
    }
    // The next game, from a result or lose popup.
    virtual void NewGameplayButton() {}
    // A result popup left without a next game: back to level selection or home.
    virtual void LeaveResult() {}
    // Level selection left for home: the stage board kept behind it goes.
    virtual void LeaveLevelSelection() {}
    // One undo, not charged to the count; false when nothing was undone.
    virtual bool Undo() { return false; }
    virtual void AutoPlay() {}

    // --- The screen ---
    // The mode caption ("STAGE 3", "CLASSIC").
    virtual void SetModeCaption(const std::string& /*caption*/) {}
    // The board on screen, or none.
    virtual SolitaireGameplayController* Board() const { return nullptr; }
    // One more (+1) or one fewer (-1) panel over the board: the play clock stands still while
    // any is open (the screen's OverlapPlayingCount).
    virtual void AddOverlap(int /*delta*/) {}
};

// What the lower screens ask of the home screen.
class HomeNavigation {
public:
    virtual ~HomeNavigation() = default;

    // Shows or hides the home screen's buttons.
    virtual void SetGroupControlButtonStatus(bool /*active*/) {}
    // Catches the unlocked-stage count up by one step and shows it.
    virtual void SetStageText() {}
    // A classic game through the home screen's classic button; `started` runs once it has started.
    virtual void PlayClassic(std::function<void()> /*started*/) {}
    // The daily-challenge flag and the key of the day it is played for.
    virtual void SetDailyChallenge(bool /*on*/, const std::string& /*dayKey*/) {}
    virtual bool DailyChallenge(std::string* /*dayKey*/) const { return false; }
    // The home screen's canvas: toasts stand on it, and the gameplay screen draws with its camera.
    virtual engine::ui::Canvas* HomeCanvas() const { return nullptr; }
};

class ScreenNavigation {
public:
    std::shared_ptr<GameplayNavigation> gameplay;
    std::shared_ptr<HomeNavigation> home;

    // The side, or one that does nothing.
    GameplayNavigation& Gameplay() const {
        static GameplayNavigation none;
        return gameplay ? *gameplay : none;
    }
    HomeNavigation& Home() const {
        static HomeNavigation none;
        return home ? *home : none;
    }
    // `navigation`, or one whose sides do nothing.
    static const ScreenNavigation& Of(const std::shared_ptr<ScreenNavigation>& navigation) {
        static const ScreenNavigation none;
        return navigation ? *navigation : none;
    }
};
