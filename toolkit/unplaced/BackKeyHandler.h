#pragma once

// Nothing in the game uses it yet: no scene carries it.

#include <string>

#include "toolkit/base/Singleton.h"

// Watches the back key and notes the scene it went down in; the escape detectors act on it.
class BackKeyHandler : public engine::Cloneable<BackKeyHandler, Singleton<BackKeyHandler>> {
public:
    std::string lastSceneName;  // the active scene at the last press

    void Update() override;
};
