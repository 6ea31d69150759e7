#pragma once
// The popup of a game with no move left. Retry deals the next game; undo takes one move back
// (not charged to the undo count) and the game goes on.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PopupAnimation;
class GameplaySceneController;

class PopupYouLose : public engine::Cloneable<PopupYouLose> {
public:
    engine::Ref<PopupAnimation> popup;
    engine::Ref<GameplaySceneController> gameplaySceneController;

    void Awake() override;
    void Start() override;

    static void Active();
    // Buttons (bound in the scene data); the back key is the same as retry.
    void OnRetry();
    void OnUndo();
    static void Deactive();
};
