#pragma once
// The stock wiggle of a hint that says "draw": while active, every gathered transform (the
// stock's placeholder and the cards still in the stock) takes this object's own rotation, which
// an animation of the scene data drives.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "table/views/SolitaireGameplayChild.h"

class ReverseHintBlinkController
    : public engine::Cloneable<ReverseHintBlinkController, SolitaireGameplayChild> {
public:
    std::vector<engine::Ref<engine::Transform>> BlinksTransform;

    // Gathers the stock's placeholder and its face-down cards, and activates the wiggle.
    void StartAnim();
    // Puts every gathered transform back unrotated and deactivates; nothing when not wiggling.
    void StopAnim();

    void LateUpdate() override;
};
