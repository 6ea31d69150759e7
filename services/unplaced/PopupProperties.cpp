/*
 * Switches a popup by changing its canvas group and its toggle together; a reference that is unset
 * is skipped.
 */
#include "services/unplaced/PopupProperties.h"

#include "engine/core/GameObject.h"

namespace CoreGame::Loading {

void PopupProperties::Awake() {
    if (scalePanel) scalePanel->transform().localScale = {0.0f, 0.01f, 0.0f};
    SetGroup(false);
}

// Alpha affects only the look, so the two input flags change with it to keep a hidden popup from
// catching clicks.
void PopupProperties::SetGroup(bool on) {
    if (!canvasGroup) return;
    canvasGroup->alpha = on ? 1.0f : 0.0f;
    canvasGroup->interactable = on;
    canvasGroup->blocksRaycasts = on;
}

void PopupProperties::Show() {
    SetGroup(true);
    if (toggle) toggle->SetIsOn(true);
}

void PopupProperties::Hide() {
    if (toggle) toggle->SetIsOn(false);
    SetGroup(false);
}

}  // namespace CoreGame::Loading
