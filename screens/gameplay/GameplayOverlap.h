#pragma once
// The popups of the gameplay scene and what lies over it from outside hold the play clock too.

#include "engine/core/Component.h"
#include "screens/common/OverlapHold.h"

// Holds the count while its object is active: for the popups that show by activating their
// object and hide, once their close clip has played, by deactivating it.
class GameplayOverlapCounter : public engine::Cloneable<GameplayOverlapCounter> {
public:
    void OnEnable() override;
    void OnDisable() override { hold_.Release(); }

private:
    OverlapHold hold_;
};

// Holds the count while the generic dialog (and its slide off the screen) or a full-screen ad
// shows: neither belongs to this scene, so their state is read after every frame's Update, before
// the next frame's clock runs.
class GameplayOverlayWatch : public engine::Cloneable<GameplayOverlayWatch> {
public:
    void LateUpdate() override;
    void OnDisable() override;

private:
    OverlapHold dialog_, ad_;
    double dialogUntil_ = -1.0;  // real time until which a closed dialog is still sliding off
};
