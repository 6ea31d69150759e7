/*
 * Splits the view's extra height between board and floor, polling each frame and moving them when
 * the height differs.
 */
#include "screens/gameplay/GameplayBoardFit.h"

#include "engine/render/Viewport.h"

void GameplayBoardFit::Awake() { Apply(engine::Viewport::Current().viewHeight); }

void GameplayBoardFit::LateUpdate() {
    const float h = engine::Viewport::Current().viewHeight;
    if (h != applied_) Apply(h);
}

void GameplayBoardFit::Apply(float viewHeight) {
    applied_ = viewHeight;
    // For a view 200 taller, the board sits at 100 and the floor at FloorY - 100.
    const float extra = (viewHeight - engine::Viewport::kReferenceHeight) * 0.5f;
    if (Board) Board->localPosition.y = extra;
    if (Floor) Floor->localPosition.y = FloorY - extra;
}
