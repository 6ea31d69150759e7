/*
 * Looks each setting up in the current preferences on every call, so a getter follows a stored
 * change at once and needs no instance.
 */
#include "screens/GameSettingsManager.h"

#include "engine/store/Prefs.h"
#include "toolkit/base/Locator.h"

namespace {
bool IsOn(const char* key) { return engine::Prefs::Current().GetInt(key, 1) == 1; }
} // namespace

bool GameSettingsManager::MusicIsOn() { return IsOn(MUSIC_STATUS_KEY); }
bool GameSettingsManager::IsRightHand() { return IsOn(IS_RIGHT_HAND_KEY); }
bool GameSettingsManager::Is1Card() { return IsOn(IS_1_CARD_KEY); }

void GameSettingsManager::Awake() { CoreGame::Locator<GameSettingsManager>::Set(this); }
