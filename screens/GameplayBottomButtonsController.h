#pragma once
// The bar of game controls, shown while a game is on screen.

#include "engine/core/Component.h"

class GameplayBottomButtonsController : public engine::Cloneable<GameplayBottomButtonsController> {
public:
    // `speed` is kept for the callers; the bar shows and hides at once.
    void Show(float speed);
    void Hide(float speed);
};
