/*
 * Shows the quit prompt through static calls on the instance registered in Awake; before that, or
 * with no popup bound, they do nothing.
 */
#include "screens/popups/PopupQuitGame.h"

#include "engine/os/Os.h"
#include "screens/popups/PopupAnimation.h"

void PopupQuitGame::Awake() { _instance = this; }

void PopupQuitGame::Active() {
    if (PopupQuitGame* self = _instance.Get(); self && self->popup) self->popup->show(false, &PopupQuitGame::Deactive);
}

void PopupQuitGame::Deactive() {
    if (PopupQuitGame* self = _instance.Get(); self && self->popup) self->popup->hide(false);
}

void PopupQuitGame::OnYes() {
    StopAllCoroutines();
    engine::os::Quit();
}

void PopupQuitGame::OnNo() { Deactive(); }
