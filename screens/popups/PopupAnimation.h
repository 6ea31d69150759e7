#pragma once
// The animated popup every popup of the screens is built on. It shows and hides its object through
// the animator's "show" flag; the scene data calls OnShowComplete when the open clip ends and
// fullyHide when the close clip ends, which is where the one-shot actions run.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {
class Animator;
}

// A component on a popup's object that hears the popup hide (the home top bar's companion,
// HomeMainTopUIShowHide, is one).
class PopupHideListener {
public:
    virtual ~PopupHideListener() = default;
    virtual void Hide() = 0;
};

class PopupAnimation : public engine::Cloneable<PopupAnimation> {
public:
    using Action = std::function<void()>;

    // Bound in the scene data.
    struct Event {
        engine::ui::UIEvent<> onPotentialShow;
        engine::ui::UIEvent<> onShow;
        engine::ui::UIEvent<> onPotentialHide;
        engine::ui::UIEvent<> onHide;
    };

    // Scene data.
    bool isIgnoreSoundOpen = false;
    bool isIgnoreSoundClose = false;
    Event popupEvent;
    engine::Ref<engine::GameObject> mainPopup;        // unused
    engine::Ref<engine::GameObject> canvasMainPopup;  // unused
    bool isForcedGoldView = false;                    // unused

    // One-shot actions, cleared when they run.
    Action onShowComplete;
    Action onHideComplete;

    // The back-key action given with the last show; every hide clears it.
    static inline Action BackCallback;
    // One flag for all popups: any hide clears it.
    static inline bool isAnyPopupShowing = false;

    // `triggerBanner` is kept for the callers' sake and not used.
    void show(bool triggerBanner, Action onAndroidBackButton);
    void show(bool triggerBanner, Action onShowCompleted, Action onAndroidBackButton);
    void hide(bool triggerBanner);
    void hide(bool triggerBanner, Action onHideCompleted);
    void SetActive(bool active, bool triggerBanner, Action onFinish, Action onAndroidBackButton);
    bool IsShowing() const;

    // End of the hide animation: deactivates the object, then runs onHideComplete once.
    void fullyHide();
    // End of the show animation: runs onShowComplete once.
    void OnShowComplete();
    void DestroyMe();

private:
    engine::ui::Animator* Anim();
    engine::Ref<engine::ui::Animator> anim;
};
