#pragma once

#include "engine/core/Component.h"

// The boot loading screen's patch: marks the run as tall-screen and shows the frame.
class FitResoLoading : public engine::Cloneable<FitResoLoading> {
public:
    void Awake() override;
};
