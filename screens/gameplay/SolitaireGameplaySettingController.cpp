/*
 * Runs the in-game settings panel, whose object's active state drives the hold on the play clock.
 * Show switches the object on, and OnEnable takes the hold; every way out goes through HidePopup,
 * which switches the object off so that OnDisable releases it.
 */
#include "screens/gameplay/SolitaireGameplaySettingController.h"

#include "screens/gameplay/GameplayScreenNavigation.h"
#include "engine/core/GameObject.h"
#include "screens/gameplay/GameplaySceneController.h"
#include "screens/popups/PopupAnimation.h"
#include "toolkit/base/FuncGORoutines.h"
#include "toolkit/base/Locator.h"

namespace {
GameplaySceneController* Driver() { return CoreGame::Locator<GameplaySceneController>::Instance(); }
} // namespace

void SolitaireGameplaySettingController::OnEnable() { overlap_.Take(GameplayScreenNavigation::Registered()); }

void SolitaireGameplaySettingController::OnDisable() { overlap_.Release(); }

void SolitaireGameplaySettingController::Show() {
    PopupAnimation::isAnyPopupShowing = true;
    transform().SetAsLastSibling();
    gameObject().SetActive(true);
    // The callback holds a checked reference instead of the bare pointer, so it does nothing if
    // the panel is gone by then.
    engine::Ref<SolitaireGameplaySettingController> self = this;
    if (popup)
        popup->show(false, [self] {
            if (self) self->Continue();
        });
}

void SolitaireGameplaySettingController::HidePopup() {
    engine::Ref<SolitaireGameplaySettingController> self = this;
    // The object stays active until the hide animation reports its end. With no popup showing
    // there is no end to wait for, so it goes off at once; otherwise the hold would remain.
    if (popup && popup->IsShowing()) {
        popup->hide(false, [self] {
            if (self) self->gameObject().SetActive(false);
        });
    } else {
        gameObject().SetActive(false);
    }
}

void SolitaireGameplaySettingController::Continue() {
    HidePopup();
    PopupAnimation::isAnyPopupShowing = false;
}

void SolitaireGameplaySettingController::Retry() {
    GameplaySceneController::ShowInterstitial();
    if (GameplaySceneController* driver = Driver()) driver->RetryGameplay();
    HidePopup();
}

void SolitaireGameplaySettingController::Quit() {
    HidePopup();
    if (GameplaySceneController* driver = Driver()) {
        engine::Ref<GameplaySceneController> target = driver;
        // The 0.3 second delay runs on the driver, not on this panel, whose object HidePopup
        // switches off. The driver is checked again when the delay ends.
        driver->StartCoroutine(FuncGO::delayCoroutine(
            [target] {
                if (target) target->QuitGame();
            },
            0.3f));
    }
}

void SolitaireGameplaySettingController::GoLevelSelectionSceneFromSettingsListener() { HidePopup(); }
