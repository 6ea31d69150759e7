#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Tints for the states of a control, multiplied into its target graphic.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the controls (button, toggle, input field): interactable state, tint transitions, and
// the canvas groups above it that may switch it off.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // null: the graphic on the control's own object

    // Interactable itself and allowed by every canvas group above it.
    bool IsInteractable() const;
    void SetInteractable(bool value) {
        interactable = value;
        ApplyTint();
    }
    bool isPressed() const { return pressed_; }

    void OnEnable() override { ApplyTint(); }
    void Update() override { ApplyTint(); }
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& o)
        : Component(o), interactable(o.interactable), transition(o.transition), colors(o.colors), targetGraphic(o.targetGraphic) {}
    Graphic* Target() const;
    void ApplyTint();

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine::ui
