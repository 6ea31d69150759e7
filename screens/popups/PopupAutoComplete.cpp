/*
 * Puts the auto-complete offer on screen through static calls that reach the scene's instance, and
 * starts auto-play if the player accepts.
 */
#include "screens/popups/PopupAutoComplete.h"

#include "screens/gameplay/GameplaySceneController.h"
#include "screens/popups/PopupAnimation.h"
#include "screens/common/ScreenSound.h"
#include "toolkit/base/Locator.h"

void PopupAutoComplete::Awake() { _instance = this; }

void PopupAutoComplete::Start() { gameplaySceneController = CoreGame::Locator<GameplaySceneController>::Instance(); }

void PopupAutoComplete::Active() {
    PlayScreenSound(&Sounds::Popup);
    if (PopupAutoComplete* self = _instance.Get(); self && self->popup)
        self->popup->show(false, &PopupAutoComplete::Deactive);
}

void PopupAutoComplete::Deactive() {
    if (PopupAutoComplete* self = _instance.Get(); self && self->popup) self->popup->hide(false);
}

void PopupAutoComplete::OnAutoComplete() {
    PlayScreenSound(&Sounds::Btn_Clicked);
    if (!popup) return;
    engine::Ref<GameplaySceneController> driver = gameplaySceneController;
    // Set before hide(), which leaves it in place for fullyHide to run. It captures the
    // controller's Ref rather than this popup, and checks it when it runs.
    popup->onHideComplete = [driver] {
        if (driver) driver->AutoPlay();
    };
    popup->hide(false);
}

void PopupAutoComplete::OnNo() {
    PlayScreenSound(&Sounds::Btn_Clicked);
    Deactive();
}
