/*
 * Switches the bar's whole game object on or off, ignoring the speed.
 */
#include "screens/gameplay/GameplayBottomButtonsController.h"

#include "engine/core/GameObject.h"

void GameplayBottomButtonsController::Show(float) { gameObject().SetActive(true); }

void GameplayBottomButtonsController::Hide(float) { gameObject().SetActive(false); }
