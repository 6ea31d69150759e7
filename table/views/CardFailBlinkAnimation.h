#pragma once
// The shake of an illegal tap: while active it copies the motion of `Target` (an animation of
// the scene data) onto the face of each shaken card, and puts the faces back when it stops.

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class SolitaireGameplayCardTileController;

class CardFailBlinkAnimation : public engine::Cloneable<CardFailBlinkAnimation> {
public:
    static constexpr float BlinkDuration = 0.4f;
    static constexpr float TargetScale = 0.6f; // share of the Target's offset the faces follow

    engine::Ref<engine::Transform> Target; // shaken by the scene data's animation
    std::vector<engine::Ref<SolitaireGameplayCardTileController>> Cards;

    // Ends any running shake, then shakes the tiles' faces for 0.4 s (scaled time).
    void Blink(std::span<SolitaireGameplayCardTileController* const> tiles);
    // Deactivates the shake and puts each face back at its rest, unrotated.
    void StopBlink();

    void LateUpdate() override;
};
