#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on (none only when allowSwitchOff).
class ToggleGroup : public Cloneable<ToggleGroup> {
public:
    bool allowSwitchOff = false;
    void NotifyToggleOn(Toggle& on);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> Toggles() const;

private:
    friend class Toggle;
    std::vector<Ref<Toggle>> toggles_;
};

// An on/off control: a click flips it, its checkmark graphic shows while on.
class Toggle : public Cloneable<Toggle, Selectable>, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // the checkmark
    Ref<ToggleGroup> group;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // raises onValueChanged when it changes
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerClick(PointerEventData& e) override;

    bool isOnInitial = true;  // state before the first enable (scene data)

private:
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
    bool initialised_ = false;
};

}  // namespace engine::ui
