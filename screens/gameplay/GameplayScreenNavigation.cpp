/*
 * Passes each request on to the gameplay driver and tests the held reference on every call, since
 * the driver may go away while this object is still in use. Without a driver, most calls do
 * nothing and queries answer false or null. Two calls still act: PlayStage sets the mode, and
 * StartOrAsk runs the start it was given.
 */
#include "screens/gameplay/GameplayScreenNavigation.h"

#include <utility>

#include "engine/ui/Text.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "table/board/SolitaireGameplayController.h"
#include "toolkit/base/Locator.h"

GameplayScreenNavigation::GameplayScreenNavigation(GameplaySceneController* screen) : screen_(screen) {}

std::shared_ptr<GameplayNavigation> GameplayScreenNavigation::Registered() {
    GameplaySceneController* screen = CoreGame::Locator<GameplaySceneController>::Instance();
    if (!screen) return nullptr;
    return std::make_shared<GameplayScreenNavigation>(screen);
}

// The mode is set first, so that TapToPlay already runs under STAGE.
void GameplayScreenNavigation::PlayStage(int level) {
    GameplaySceneController::SetMode(GameMode::STAGE);
    if (screen_) screen_->TapToPlay(level);
}

// With no driver there is no game to ask about, so start runs at once; a null start is allowed
// only on that path's check.
void GameplayScreenNavigation::StartOrAsk(GameMode mode, int level, std::function<void()> start) {
    if (screen_) screen_->StartOrAsk(mode, level, std::move(start));
    else if (start) start();
}

void GameplayScreenNavigation::NewGameplayButton() {
    if (screen_) screen_->NewGameplayButton();
}

void GameplayScreenNavigation::LeaveResult() {
    if (screen_) screen_->LeaveResult();
}

void GameplayScreenNavigation::LeaveLevelSelection() {
    if (screen_) screen_->LeaveLevelSelection();
}

bool GameplayScreenNavigation::Undo() { return screen_ && screen_->Undo(); }

void GameplayScreenNavigation::AutoPlay() {
    if (screen_) screen_->AutoPlay();
}

void GameplayScreenNavigation::SetModeCaption(const std::string& caption) {
    if (screen_ && screen_->txtTypeGame) screen_->txtTypeGame->text = caption;
}

SolitaireGameplayController* GameplayScreenNavigation::Board() const {
    return screen_ ? screen_->SolitaireGameplay.Get() : nullptr;
}

// A sum, not a flag: after 1, 1 and -1 it stands at 1, so each caller must take back exactly what
// it added.
void GameplayScreenNavigation::AddOverlap(int delta) {
    if (screen_) screen_->OverlapPlayingCount += delta;
}
