/*
 * Asks the player about auto-play in a popup and starts it only after the popup has closed.
 */
#include "screens/popups/PopupAutoComplete.h"

#include "screens/popups/PopupAnimation.h"
#include "screens/common/ScreenSound.h"

void PopupAutoComplete::Awake() { _instance = this; }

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
    // The action outlasts this call, so it holds its own share of the navigation instead of this
    // component.
    std::shared_ptr<ScreenNavigation> screens = navigation;
    // Set directly, because the one-argument hide leaves onHideComplete as it is.
    popup->onHideComplete = [screens] { ScreenNavigation::Of(screens).Gameplay().AutoPlay(); };
    popup->hide(false);
}

void PopupAutoComplete::OnNo() {
    PlayScreenSound(&Sounds::Btn_Clicked);
    Deactive();
}
