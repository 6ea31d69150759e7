/*
 * Lets small buttons toggle music or sound through the settings manager. The kind is a template
 * parameter, and SettingIsOn and SetSetting turn it into the matching getter or setter. A click
 * writes the opposite of the stored value and then reads the store again to paint or to fire an
 * event, so the button shows the real state even if no manager is registered and the write is
 * skipped.
 */
#include "screens/settings/SettingToggleButtons.h"

#include "screens/settings/GameSettingsManager.h"
#include "table/effects/Sounds.h"
#include "toolkit/FuncStr.h"
#include "toolkit/base/Locator.h"

bool SettingIsOn(SettingKind kind) {
    return kind == SettingKind::Music ? GameSettingsManager::MusicIsOn() : GameSettingsManager::SoundIsOn();
}

void SetSetting(GameSettingsManager* settings, SettingKind kind, bool on) {
    if (!settings) return;
    if (kind == SettingKind::Music) settings->SetMusicIsOn(on);
    else settings->SetSoundIsOn(on);
}

template <SettingKind Kind>
void SolitaireSettingButtonController<Kind>::SetStatus(bool on) {
    if (background) background->color = FuncStr::parseColor(on ? kOnColor : kOffColor);
    if (label) label->text = on ? "ON" : "OFF";
}

template <SettingKind Kind>
void SolitaireSettingButtonController<Kind>::ButtonClicked() {
    SetSetting(CoreGame::Locator<GameSettingsManager>::Instance(), Kind, !SettingIsOn(Kind));
    SetStatus(SettingIsOn(Kind));
    if (Sounds* s = Sounds::Instance()) Sounds::Play(s->Btn_Clicked);
}

template <SettingKind Kind>
void SettingEventButtonController<Kind>::UpdateValue() {
    if (SettingIsOn(Kind)) buttonOn.Invoke();
    else buttonOff.Invoke();
}

// The new value comes from the store alone: with music on, setMusicOn(true) turns it off and fires
// buttonOff.
template <SettingKind Kind>
void SettingEventButtonController<Kind>::Flip(bool) {
    SetSetting(CoreGame::Locator<GameSettingsManager>::Instance(), Kind, !SettingIsOn(Kind));
    UpdateValue();
}

// The member bodies live in this file, so each kind must be instantiated here for other files to
// link.
template class SolitaireSettingButtonController<SettingKind::Music>;
template class SolitaireSettingButtonController<SettingKind::Sound>;
template class SettingEventButtonController<SettingKind::Music>;
template class SettingEventButtonController<SettingKind::Sound>;
