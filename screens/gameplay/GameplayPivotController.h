#pragma once
// The gameplay screen's layout root. The driver uses it to set the screen status, which also shows
// the game's own layer (GameplayPivot: the felt over the home screen) for Solitaire and Result and
// hides it for Home. MovePivot resizes the play area rectangles (Solitaires) to a share of the
// screen's rectangle (Gameplay); nothing in the game calls it, so moveAction stays empty and a new
// deal, which waits for it, goes on at once.

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/base/TweenActionS.h"

class GameplayPivotController : public engine::Cloneable<GameplayPivotController> {
public:
    engine::Ref<engine::ui::RectTransform> Gameplay;                // the whole screen's rectangle
    std::vector<engine::Ref<engine::ui::RectTransform>> Solitaires; // the play area rectangles
    engine::Ref<engine::Transform> HomePivot;
    engine::Ref<engine::Transform> GameplayPivot;
    engine::Ref<engine::Transform> ButtonBottomPivot;
    engine::Ref<engine::Transform> PartPivot;
    float MoveDuration = 0.3f;
    engine::AnimationCurve MoveCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Ref<TweenActionS> moveAction; // the running layout tween, none when still

    // `anim` is kept for the callers; the change is at once.
    void SetToSolitaire(bool anim);
    void SetToHome(bool anim);
    void SetToFullSolitaire(bool) {}
    void SetToPartSolitaire(bool) {}
    void SetToHideSolitaire(bool) {}
    engine::Transform* GetHomePivotTransform() const { return HomePivot.Get(); }
    int GetBottomScreenType() const { return 1; }

    // The play area's top edge to the height of `position` within Gameplay.
    void MovePivot(const engine::Transform& position, float duration, const engine::AnimationCurve& curve);
    // The play area to ToY of Gameplay's height, standing on its bottom edge; duration 0 or less
    // applies it at once, otherwise it runs as moveAction along `curve`.
    void MovePivot(float ToY, float duration, const engine::AnimationCurve& curve);
};
