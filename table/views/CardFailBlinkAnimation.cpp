/*
 * Shakes card faces by copying one animated transform onto them every frame. Blink fills the list,
 * activates the object and schedules the stop; LateUpdate does the copying; StopBlink restores the
 * faces and empties the list.
 */
#include "table/views/CardFailBlinkAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "table/views/SolitaireGameplayCardTileController.h"
#include "toolkit/base/FuncGORoutines.h"

namespace {
// Null for a tile that is gone or has no Image, so callers skip it.
engine::Transform* Face(const engine::Ref<SolitaireGameplayCardTileController>& tile) {
    SolitaireGameplayCardTileController* t = tile.Get();
    return t && t->Image ? &t->Image->transform() : nullptr;
}
} // namespace

void CardFailBlinkAnimation::Blink(std::span<SolitaireGameplayCardTileController* const> tiles) {
    // Must come first: it puts the previous shake's faces back before the list takes the new
    // tiles.
    StopBlink();
    gameObject().SetActive(true);
    for (SolitaireGameplayCardTileController* t : tiles)
        if (t) Cards.emplace_back(t);
    // A checked reference, since the component may be gone when the delay ends.
    engine::Ref<CardFailBlinkAnimation> self = this;
    StartCoroutine(FuncGO::delayCoroutine(
        [self] {
            if (self) self->StopBlink();
        },
        BlinkDuration));
}

void CardFailBlinkAnimation::StopBlink() {
    // Deactivating also drops the pending stop of a shake cut short by a new one.
    gameObject().SetActive(false);
    for (const auto& tile : Cards)
        if (engine::Transform* face = Face(tile)) face->SetLocalPositionAndRotation({}, {});
    Cards.clear();
}

void CardFailBlinkAnimation::LateUpdate() {
    if (!Target || Cards.empty()) return;
    // Only the offset is scaled: a Target 10 units off moves the faces 6, while the rotation is
    // copied in full.
    const engine::Vector3 offset = Target->localPosition * TargetScale;
    const engine::Vector3 angles = Target->localEulerAngles;
    for (const auto& tile : Cards)
        if (engine::Transform* face = Face(tile)) face->SetLocalPositionAndRotation(offset, angles);
}
