/*
 * Decides whether a control may be used and colours its target graphic to match. Pointer events
 * set the pressed and hovered flags, then call ApplyTint. Update calls it too, so a canvas group
 * switched off higher up shows without any event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the control's own object. Disabled groups are skipped, and ignoreParentGroups ends
    // the walk only after this object's other groups were checked, so groups further up no longer
    // block.
    for (const GameObject* g = &gameObject(); g; g = g->parentObject()) {
        bool stop = false;
        // Asked every frame by every button: a UI object's groups come from its kept lookups.
        const RectTransform* rt = RectTransform::Of(*g);
        std::vector<CanvasGroup*> found;
        if (!rt) found = g->GetComponents<CanvasGroup>();
        for (auto* group : rt ? rt->slots().groups : found) {
            if (!group->enabled()) continue;
            if (!group->interactable) return false;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

Graphic* Selectable::Target() const {
    if (targetGraphic) return targetGraphic.Get();
    return GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
    Graphic* g = Target();
    if (!g || transition != Transition::ColorTint) return;
    if (!IsInteractable()) g->stateTint = colors.disabledColor;
    else if (pressed_) g->stateTint = colors.pressedColor;
    else if (hovered_) g->stateTint = colors.highlightedColor;
    else g->stateTint = colors.normalColor;
}

void Selectable::OnDisable() {
    pressed_ = hovered_ = false;
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press begun while blocked does not count, even if the control is freed before release.
    pressed_ = IsInteractable();
    ApplyTint();
}
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}

}  // namespace engine::ui
