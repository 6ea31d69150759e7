#pragma once
// Sits on a top-bar label beside its shadow; it keeps no state and its steps have nothing to do.

#include "engine/core/Component.h"

class GameplayShadowTextController : public engine::Cloneable<GameplayShadowTextController> {
public:
    void Start() override {}
    void OnEnable() override {}
    void UpdateUI() {}
};
