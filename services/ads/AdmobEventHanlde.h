#pragma once

#include "engine/ads/AdTypes.h"

namespace CoreGame {

// A handler base for one ad's events; nothing derives from it yet.
class AdmobEventHanlde {
public:
    virtual ~AdmobEventHanlde() = default;
    virtual void Request() = 0;
    virtual void HandleOnAdLoaded(const void* sender, const void* args) = 0;
    virtual void HandleOnAdFailedToLoad(const void* sender, const engine::ads::AdError& args) = 0;
    virtual void HandleOnAdOpening(const void* sender, const void* args) = 0;
    virtual void HandleOnAdClosed(const void* sender, const void* args) = 0;
};

}  // namespace CoreGame
