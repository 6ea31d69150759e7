#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Fades, disables and hides from the pointer a whole UI subtree. Children inherit the settings of
// every group above them unless a group ignores its parents.
class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine::ui
