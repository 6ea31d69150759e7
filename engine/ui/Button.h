#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

// Raises onClick when pressed and released on it while interactable.
class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // What a click does, for code and tests: nothing unless interactable and active.
    void Press();
};

}  // namespace engine::ui
