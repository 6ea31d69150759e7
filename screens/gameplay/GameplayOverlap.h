#pragma once
// The play clock stands still while anything is shown over the board: each panel or popup holds
// one count of the driver's OverlapPlayingCount while it shows.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameplaySceneController;

// One panel's share of the count: taken once however often it is set, given back to the same
// driver. A copy (a cloned panel) holds nothing.
class OverlapHold {
public:
    OverlapHold() = default;
    OverlapHold(const OverlapHold&) {}
    OverlapHold& operator=(const OverlapHold&) { return *this; }
    ~OverlapHold() { Set(false); }

    void Set(bool held);
    bool held() const { return held_; }

private:
    engine::Ref<GameplaySceneController> driver_;
    bool held_ = false;
};

// Holds the count while its object is active: for the popups that show by activating their
// object and hide, once their close clip has played, by deactivating it.
class GameplayOverlapCounter : public engine::Cloneable<GameplayOverlapCounter> {
public:
    void OnEnable() override { hold_.Set(true); }
    void OnDisable() override { hold_.Set(false); }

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
