#pragma once

#include "engine/core/Component.h"

// Keeps its object across scene loads from its start.
class AndroidBackButton : public engine::Cloneable<AndroidBackButton> {
public:
    bool isPopupExitShown = false;  // never used

    void Start() override;
};
