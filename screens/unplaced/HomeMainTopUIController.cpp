/*
 * Shows and hides the bar and keeps a reference to its gold display, taken in Awake and looked up
 * again on demand.
 */
#include "screens/unplaced/HomeMainTopUIController.h"

#include "engine/core/GameObject.h"

void HomeMainTopUIController::Awake() {
    canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    TakeGoldRect();
}

void HomeMainTopUIController::Show(bool) { gameObject().SetActive(true); }
void HomeMainTopUIController::Hide(bool) { gameObject().SetActive(false); }

void HomeMainTopUIController::ResetGoldUI() {
    if (!goldRect) TakeGoldRect();
}

void HomeMainTopUIController::UpdateOnPlayScene() {
    if (!goldRect) TakeGoldRect();
}

void HomeMainTopUIController::TakeGoldRect() {
    const auto& children = gameObject().children();
    // With no children, or a first child lacking a RectTransform, this stays null and the next
    // reset tries again.
    goldRect = children.empty() ? nullptr : children.front()->GetComponent<engine::ui::RectTransform>();
}
