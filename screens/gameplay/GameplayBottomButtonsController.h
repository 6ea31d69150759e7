#pragma once
// The bar of game controls, shown while a game is on screen.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class GameplayBottomButtonsController : public engine::Cloneable<GameplayBottomButtonsController> {
public:
    engine::Ref<engine::ui::Image> BackgroundImage; // the bar's backing; kept for the layout
    // `speed` is kept for the callers; the bar shows and hides at once.
    void Show(float speed);
    void Hide(float speed);
};
