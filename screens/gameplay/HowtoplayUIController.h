#pragma once
// The how-to-play panel: a scroll view of the rules, opened from the in-game settings. While it
// is enabled the play clock stands still; it opens scrolled back to its first page.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "screens/gameplay/GameplayOverlap.h"

class PopupAnimation;

class HowtoplayUIController : public engine::Cloneable<HowtoplayUIController> {
public:
    engine::Ref<PopupAnimation> popup;
    engine::Ref<engine::ui::ScrollRect> scrollPanel;

    void OnEnable() override;
    void OnDisable() override;

private:
    OverlapHold overlap_;
};
