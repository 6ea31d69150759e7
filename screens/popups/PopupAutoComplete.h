#pragma once
// Offers to finish the game automatically once it can be. Like the quit prompt it sits on an
// active holder and drives the popup below it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/common/ScreenNavigation.h"

class PopupAnimation;

class PopupAutoComplete : public engine::Cloneable<PopupAutoComplete> {
public:
    static inline engine::Ref<PopupAutoComplete> _instance;
    engine::Ref<PopupAnimation> popup;  // scene data
    // The gameplay screen, handed in by the scene builder.
    std::shared_ptr<ScreenNavigation> navigation;

    void Awake() override;

    // Plays the offer sound and shows the popup, with Deactive as its back-key action.
    static void Active();
    static void Deactive();

    // Buttons (bound in the scene data). Auto-complete starts once the popup has gone.
    void OnAutoComplete();
    void OnNo();
};
