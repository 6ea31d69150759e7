#pragma once
// The gameplay screen's layout root. The driver uses it to set the screen status, which also shows
// the game's own layer (GameplayPivot: the felt over the home screen) for Solitaire and Result and
// hides it for Home. Its tween slot stays empty unless a layout slide runs; a new deal waits for it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "toolkit/base/TweenActionS.h"

class GameplayPivotController : public engine::Cloneable<GameplayPivotController> {
public:
    engine::Ref<engine::Transform> HomePivot;
    engine::Ref<engine::Transform> GameplayPivot;
    engine::Ref<engine::Transform> ButtonBottomPivot;
    engine::Ref<TweenActionS> moveAction; // the running layout tween, none when still

    // `anim` is kept for the callers; the change is at once.
    void SetToSolitaire(bool anim);
    void SetToHome(bool anim);
    engine::Transform* GetHomePivotTransform() const { return HomePivot.Get(); }
    int GetBottomScreenType() const { return 1; }
};
