#pragma once
// Asks before the app quits. It lives on an active holder object and drives the popup below it,
// so it is registered even while the popup is hidden.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PopupAnimation;

class PopupQuitGame : public engine::Cloneable<PopupQuitGame> {
public:
    static inline engine::Ref<PopupQuitGame> _instance;
    engine::Ref<PopupAnimation> popup;  // scene data

    void Awake() override;

    // Shows the prompt, with Deactive as its back-key action.
    static void Active();
    static void Deactive();

    // Buttons (bound in the scene data).
    void OnYes();
    void OnNo();
};
