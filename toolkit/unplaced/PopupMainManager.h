#pragma once

// A generic popup container: fades its content in and scales it to full size, and back out.
// Nothing in the game uses it yet.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "toolkit/base/Singleton.h"

namespace engine::ui {
class Button;
class CanvasGroup;
}  // namespace engine::ui

class PopupMainManager : public engine::Cloneable<PopupMainManager, SingletonNew<PopupMainManager>> {
public:
    static constexpr float kScaleSeconds = 0.5f;

    // Scene data.
    engine::Ref<engine::GameObject> ObjectParent;
    engine::Ref<engine::GameObject> objectSpawn;
    engine::Ref<engine::ui::CanvasGroup> canvasObjectSpawn;
    engine::Ref<engine::ui::Button> btnClose;

    // Shows the content, then scales it to (1, 1, 1).
    virtual void InitData();
    // Scales the content to (1, 1, 1), then hides it.
    virtual void DestroyData();
};
