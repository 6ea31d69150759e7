#pragma once
// Keeps the board under the top bar and the columns' floor on the bottom bar when the window is
// taller than the reference screen: the board keeps its size (the view is always 1080 wide or
// more), the extra height goes between the columns and the bottom bar. Applied when the view's
// height changes, so a layout patch that moves the board when its screen wakes holds until then.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class GameplayBoardFit : public engine::Cloneable<GameplayBoardFit> {
public:
    engine::Ref<engine::Transform> Board;  // the board's holder, at y 0 on the reference screen
    engine::Ref<engine::Transform> Floor;  // the columns' lowest point
    float FloorY = 0.0f;                   // the floor's y on the reference screen

    void Awake() override;
    void LateUpdate() override;

private:
    void Apply(float viewHeight);
    float applied_ = -1.0f;
};
