/*
 * Shows or hides popup content by switching its canvas group's alpha, raycast blocking and
 * interactivity together, alongside a scale tween. Showing takes effect before the tween starts,
 * while hiding waits for it to complete.
 */
#include "toolkit/unplaced/PopupMainManager.h"

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace {
void SetVisible(engine::ui::CanvasGroup* group, bool visible) {
    if (!group) return;
    group->alpha = visible ? 1.0f : 0.0f;
    group->blocksRaycasts = visible;
    group->interactable = visible;
}
}  // namespace

void PopupMainManager::InitData() {
    SetVisible(canvasObjectSpawn.Get(), true);
    if (engine::GameObject* spawn = objectSpawn.Get())
        engine::tween::Scale(spawn->transform(), engine::Vector3{1, 1, 1}, kScaleSeconds).SetEase(engine::tween::Ease::InOutBack);
}

void PopupMainManager::DestroyData() {
    engine::GameObject* spawn = objectSpawn.Get();
    // With no object to tween, no completion callback would come, so the group is hidden at once.
    if (!spawn) {
        SetVisible(canvasObjectSpawn.Get(), false);
        return;
    }
    // The callback captures this local reference, so it does not use the manager when the tween
    // ends.
    engine::Ref<engine::ui::CanvasGroup> group = canvasObjectSpawn;
    engine::tween::Scale(spawn->transform(), engine::Vector3{1, 1, 1}, kScaleSeconds)
        .SetEase(engine::tween::Ease::InOutBack)
        .OnComplete([group] { SetVisible(group.Get(), false); });
}
