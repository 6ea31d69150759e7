/*
 * Answers the board from three sources: commands and object lookups go through a checked reference
 * to the screen, settings come from static getters, and theme numbers come from the profile.
 * Nothing is cached here, so each call reads the current state of its source. With no screen,
 * commands do nothing, the overlap count is 0 and the object getters give null; with no profile,
 * the theme numbers are 0.
 */
#include "screens/gameplay/GameplayBoardHost.h"

#include "screens/gameplay/GameplaySceneController.h"
#include "screens/profile/UserProfile.h"
#include "screens/settings/GameSettingsManager.h"
#include "screens/settings/HandButtonController.h"
#include "table/board/SolitaireGameplayController.h"
#include "toolkit/base/Locator.h"

namespace {
// Null when no profile is registered, so each getter below tests it before reading.
const UserProfile* Profile() { return CoreGame::Locator<UserProfile>::Instance(); }
}  // namespace

GameplayBoardHost::GameplayBoardHost(GameplaySceneController* screen) : screen_(screen) {}

void GameplayBoardHost::SetButtonInteract(bool b) {
    if (screen_) screen_->SetButtonInteract(b);
}

void GameplayBoardHost::ResetUI(bool b) {
    if (screen_) screen_->ResetUI(b);
}

void GameplayBoardHost::UpdateScore(long score) {
    if (screen_) screen_->UpdateScore(score);
}

int32_t GameplayBoardHost::OverlapPlayingCount() const { return screen_ ? screen_->OverlapPlayingCount : 0; }

// A static flag of the screen class, so it is read without testing `screen_`. The screen's
// SetButtonInteract sets it to the inverse of its argument: locking the buttons makes this true.
bool GameplayBoardHost::isHasAnim() const { return GameplaySceneController::isHasAnim; }

BoardContext* GameplayBoardHost::SolitairePrefab() const {
    return screen_ ? screen_->SolitairePrefab.Get() : nullptr;
}

engine::GameObject* GameplayBoardHost::StopEffectWinButtonObject() const {
    return screen_ ? screen_->StopEffectWinButtonObject.Get() : nullptr;
}

engine::GameObject* GameplayBoardHost::CanvasUI() const { return screen_ ? screen_->CanvasUI.Get() : nullptr; }

bool GameplayBoardHost::IsRightHand() const { return HandButtonController::IsRightHand(); }

// Asks the settings class, while IsRightHand asks HandButtonController; the two answers are not
// reconciled here.
bool GameplayBoardHost::SettingsIsRightHand() const { return GameSettingsManager::IsRightHand(); }

bool GameplayBoardHost::Is1Card() const { return GameSettingsManager::Is1Card(); }

bool GameplayBoardHost::MusicIsOn() const { return GameSettingsManager::MusicIsOn(); }

int32_t GameplayBoardHost::InUseCardFace() const { return Profile() ? Profile()->InUseCardFace() : 0; }

int32_t GameplayBoardHost::InUseCardback() const { return Profile() ? Profile()->InUseCardback() : 0; }

int32_t GameplayBoardHost::InUseBackground() const { return Profile() ? Profile()->InUseBackground() : 0; }
