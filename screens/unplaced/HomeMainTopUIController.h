#pragma once
// The home screen's top bar (its first child is the gold display) and the companion a popup
// carries to hide it (the popup base calls it through PopupHideListener).
// Nothing in the game uses it yet.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/popups/PopupAnimation.h"

class HomeMainTopUIController : public engine::Cloneable<HomeMainTopUIController> {
public:
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::RectTransform> goldRect;

    void Awake() override;
    void Show(bool unused);
    void Hide(bool unused);
    // Both take the gold display again only when it has gone.
    void ResetGoldUI();
    void UpdateOnPlayScene();
    void SetOnTop() {}

private:
    void TakeGoldRect();
};

// Popups that carry it call Hide whenever they hide (the popup base does this).
class HomeMainTopUIShowHide : public engine::Cloneable<HomeMainTopUIShowHide>, public PopupHideListener {
public:
    static inline int ignoreActionTimer = 0;

    static void IgnoreActionOneTime() { ignoreActionTimer = 2; }
    void Hide() override {}
};
