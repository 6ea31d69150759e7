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
