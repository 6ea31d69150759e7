#pragma once
// The play clock stands still while anything is shown over the board: each panel or popup holds
// one count of the gameplay screen's OverlapPlayingCount while it shows.

#include <memory>
#include <utility>

#include "screens/common/ScreenNavigation.h"

// One panel's share of the count: taken once however often it is set, given back where it was
// taken. A copy (a cloned panel) holds nothing.
class OverlapHold {
public:
    OverlapHold() = default;
    OverlapHold(const OverlapHold&) {}
    OverlapHold& operator=(const OverlapHold&) { return *this; }
    ~OverlapHold() { Release(); }

    // Takes one count of `screen` (none: nothing is held).
    void Take(std::shared_ptr<GameplayNavigation> screen) {
        if (heldBy_ || !screen) return;
        heldBy_ = std::move(screen);
        heldBy_->AddOverlap(1);
    }
    void Release() {
        if (auto screen = std::exchange(heldBy_, nullptr)) screen->AddOverlap(-1);
    }
    void Set(bool held, std::shared_ptr<GameplayNavigation> screen) {
        if (held) Take(std::move(screen));
        else Release();
    }
    bool held() const { return heldBy_ != nullptr; }

private:
    std::shared_ptr<GameplayNavigation> heldBy_;
};
