/*
 * Opens and closes a popup in two phases: show and hide start the animation, and the ends of the
 * clips finish the work through OnShowComplete and fullyHide. The back action and the showing flag
 * are static, so all popups share them.
 */
#include "screens/popups/PopupAnimation.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "screens/common/ScreenSound.h"

engine::ui::Animator* PopupAnimation::Anim() {
    if (!anim) anim = GetComponent<engine::ui::Animator>();
    return anim.Get();
}

void PopupAnimation::show(bool, Action onAndroidBackButton) {
    // Set before the early return, so showing an open popup again replaces the back action without
    // repeating events or sound.
    BackCallback = std::move(onAndroidBackButton);
    if (gameObject().activeInHierarchy()) return;
    transform().localScale = {1, 1, 1};
    popupEvent.onPotentialShow.Invoke();
    gameObject().SetActive(true);
    if (auto* a = Anim()) a->SetBool("show", true);
    popupEvent.onShow.Invoke();
    if (!isIgnoreSoundOpen) PlayScreenSound(&Sounds::Popup_Open);
    isAnyPopupShowing = true;
}

void PopupAnimation::show(bool triggerBanner, Action onShowCompleted, Action onAndroidBackButton) {
    // Stored before the animation starts, so OnShowComplete finds it at the end of the clip.
    onShowComplete = std::move(onShowCompleted);
    show(triggerBanner, std::move(onAndroidBackButton));
}

void PopupAnimation::hide(bool) {
    BackCallback = nullptr;
    if (!gameObject().activeInHierarchy()) return;
    popupEvent.onPotentialHide.Invoke();
    // The object stays active here so that the close clip can play.
    if (auto* a = Anim()) a->SetBool("show", false);
    popupEvent.onHide.Invoke();
    if (auto* listener = GetComponent<PopupHideListener>()) listener->Hide();
    if (!isIgnoreSoundClose) PlayScreenSound(&Sounds::Popup_Close);
    isAnyPopupShowing = false;
}

void PopupAnimation::hide(bool triggerBanner, Action onHideCompleted) {
    onHideComplete = std::move(onHideCompleted);
    hide(triggerBanner);
}

void PopupAnimation::SetActive(bool active, bool triggerBanner, Action onFinish, Action onAndroidBackButton) {
    if (active) {
        onShowComplete = std::move(onFinish);
        show(triggerBanner, std::move(onAndroidBackButton));
    } else {
        onHideComplete = std::move(onFinish);
        hide(triggerBanner);
    }
}

// Still true while the close clip plays, until fullyHide runs.
bool PopupAnimation::IsShowing() const { return gameObject().activeInHierarchy(); }

void PopupAnimation::fullyHide() {
    // Deactivated before the action runs: an action that calls show would otherwise meet an active
    // object and return early.
    gameObject().SetActive(false);
    // Taken out first: the action may hide or show this popup again and set a new one.
    if (Action done = std::exchange(onHideComplete, nullptr)) done();
}

void PopupAnimation::OnShowComplete() {
    if (Action done = std::exchange(onShowComplete, nullptr)) done();
}

void PopupAnimation::DestroyMe() { engine::Destroy(&gameObject()); }
