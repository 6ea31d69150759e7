/*
 * Passes requests from level selection and the daily calendar to the home and gameplay screens, so
 * callers need no reference to either. Both are looked up in the locator on each call, which lets
 * them load and unload freely between calls.
 */
#include "screens/levels/LevelLinks.h"

#include "screens/gameplay/GameplaySceneController.h"
#include "screens/home/HomeScene.h"
#include "table/effects/Sounds.h"
#include "toolkit/base/Locator.h"

namespace level_links {

void PlayClick() {
    if (Sounds* s = Sounds::Instance()) Sounds::Play(s->Btn_Clicked);
}

namespace {
HomeScene* Home() { return CoreGame::Locator<HomeScene>::Instance(); }
GameplaySceneController* Gameplay() { return CoreGame::Locator<GameplaySceneController>::Instance(); }
}  // namespace

void StartStage(int levelIndex) {
    // Set first so that TapToPlay already runs in stage mode.
    GameplaySceneController::SetMode(GameMode::STAGE);
    if (GameplaySceneController* gameplay = Gameplay()) gameplay->TapToPlay(levelIndex);
}

void SetModeCaption(const std::string& caption) {
    if (GameplaySceneController* gameplay = Gameplay(); gameplay && gameplay->txtTypeGame)
        gameplay->txtTypeGame->text = caption;
}

void RefreshStageText() {
    if (HomeScene* home = Home()) home->SetStageText();
}

void BackToHome() {
    // LeaveLevelSelection takes over the whole return when gameplay is loaded; the home buttons
    // are switched on from here only without it.
    if (GameplaySceneController* gameplay = Gameplay()) gameplay->LeaveLevelSelection();
    else if (HomeScene* home = Home()) home->SetGroupControlButtonStatus(true);
}

void StartClassic(std::function<void()> started) {
    // Without a home screen `started` is dropped and never runs.
    if (HomeScene* home = Home()) home->PlayClassic(std::move(started));
}

void StartOrAsk(GameMode mode, int level, std::function<void()> start) {
    if (GameplaySceneController* gameplay = Gameplay()) gameplay->StartOrAsk(mode, level, std::move(start));
    else if (start) start();
}

void SetDailyChallenge(bool on, const std::string& dayKey) {
    if (HomeScene* home = Home()) {
        home->isDailyChallenge = on;
        home->stringSave = dayKey;
    }
}

bool DailyChallenge(std::string* dayKey) {
    HomeScene* home = Home();
    // The caller's dayKey is left untouched here; otherwise it is filled even when the flag is
    // off.
    if (!home) return false;
    if (dayKey) *dayKey = home->stringSave;
    return home->isDailyChallenge;
}

}  // namespace level_links
