#pragma once
// The popup of a game with no move left. Retry deals the next game; undo takes one move back
// (not charged to the undo count) and the game goes on.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/common/ScreenNavigation.h"

class PopupAnimation;

class PopupYouLose : public engine::Cloneable<PopupYouLose> {
public:
    engine::Ref<PopupAnimation> popup;
    // The gameplay screen, handed in by the scene builder.
    std::shared_ptr<ScreenNavigation> navigation;

    void Awake() override;

    static void Active();
    // Buttons (bound in the scene data); the back key is the same as retry.
    void OnRetry();
    void OnUndo();
    static void Deactive();
};
