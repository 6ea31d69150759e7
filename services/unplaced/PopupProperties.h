#pragma once

// A popup shown and hidden through a window toggle and its canvas group.
// Nothing in the game uses it yet.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace CoreGame::Loading {

// A popup shown and hidden through its canvas group and a window toggle; it starts hidden, its
// panel folded. Nothing drives it yet.
class PopupProperties : public engine::Cloneable<PopupProperties> {
public:
    std::string popupid;
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::RectTransform> scalePanel;

    engine::ui::Toggle* Toggle() const { return toggle.Get(); }

    void Awake() override;
    virtual void Show();
    virtual void Hide();

private:
    void SetGroup(bool on);
};

}  // namespace CoreGame::Loading
