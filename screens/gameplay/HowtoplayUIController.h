#pragma once
// The how-to-play panel: paged rules, opened from the in-game settings. While it is enabled the
// play clock stands still; it opens scrolled back to its first page.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "screens/common/OverlapHold.h"

class PopupAnimation;
class ScrollRectButtonController;

class HowtoplayUIController : public engine::Cloneable<HowtoplayUIController> {
public:
    engine::Ref<PopupAnimation> popup;
    engine::Ref<engine::ui::ScrollRect> scrollPanel;
    // The pages' own controller (side buttons, drag snapping); this panel only holds it.
    engine::Ref<ScrollRectButtonController> SideButtonController;

    void OnEnable() override;
    void OnDisable() override;

private:
    OverlapHold overlap_;
};
