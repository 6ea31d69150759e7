/*
 * Flips a toggle on click and has its group switch the others off. Toggles join the group's list
 * when enabled and leave it when disabled, so a disabled one neither counts nor is switched by the
 * group.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::ui {

void ToggleGroup::NotifyToggleOn(Toggle& on) {
    for (auto& t : toggles_)
        if (t && t.Get() != &on && t->isOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (t) out.push_back(t.Get());
    return out;
}

void Toggle::OnEnable() {
    if (!initialised_) {
        isOn_ = isOnInitial;
        initialised_ = true;
    }
    if (group) {
        auto& list = group->toggles_;
        if (std::find(list.begin(), list.end(), Ref<Toggle>(this)) == list.end()) list.emplace_back(this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
    ShowGraphic();
    Selectable::OnEnable();
}

void Toggle::OnDisable() {
    if (group) std::erase_if(group->toggles_, [this](const Ref<Toggle>& t) { return !t || t.Get() == this; });
    Selectable::OnDisable();
}

void Toggle::Update() {
    ShowGraphic();
    Selectable::Update();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    // Even a call that changes nothing marks the state as set, so the first enable does not
    // replace it with isOnInitial.
    initialised_ = true;
    if (on == isOn_) return;
    // In a group the last toggle on stays on unless the group allows none.
    if (!on && group && !group->allowSwitchOff && isActiveAndEnabled()) {
        bool other = false;
        for (auto* t : group->Toggles()) other = other || (t != this && t->isOn());
        if (!other) return;
    }
    isOn_ = on;
    // isOn_ must already be set: each other toggle looks for another one on before it goes off,
    // and could refuse if this one still read off. They go off through SetIsOn, so their events
    // are raised even when notify is false here.
    if (on && group && isActiveAndEnabled()) group->NotifyToggleOn(*this);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->stateTint.a = isOn_ ? 1.0f : 0.0f;
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine::ui
