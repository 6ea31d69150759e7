#pragma once
// The in-game settings panel (continue, retry, quit, how to play). It sits on a holder above its
// popup: the holder is enabled from Show until the popup's hide animation has ended, and while it
// is enabled the play clock stands still.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "screens/common/OverlapHold.h"

class PopupAnimation;

class SolitaireGameplaySettingController : public engine::Cloneable<SolitaireGameplaySettingController> {
public:
    engine::Ref<PopupAnimation> popup;

    void OnEnable() override;
    void OnDisable() override;

    void Show();
    void Continue();
    // The deal on screen again from its first card, after an interstitial.
    void Retry();
    void Quit();
    void GoLevelSelectionSceneFromSettingsListener();

private:
    void HidePopup();
    OverlapHold overlap_;
};
