#pragma once
// Small buttons beside the settings popup that read and write the music and sound settings
// through the registered settings manager.
//
// SolitaireMusicButtonController / SolitaireSoundButtonController: an "ON" / "OFF" label on a
// background painted #356EB6 (on) or #404040 (off).
// MusicButtonController / SoundButtonController: fire `buttonOn` or `buttonOff` (scene data) by
// the setting.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

class GameSettingsManager;

enum class SettingKind { Music, Sound };

// The setting a button stands for, read and written through the settings manager.
bool SettingIsOn(SettingKind kind);
void SetSetting(GameSettingsManager* settings, SettingKind kind, bool on);

template <SettingKind Kind>
class SolitaireSettingButtonController : public engine::Cloneable<SolitaireSettingButtonController<Kind>> {
public:
    static constexpr const char* kOnColor = "356EB6";
    static constexpr const char* kOffColor = "404040";

    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::Text> label;

    void OnEnable() override { SetStatus(SettingIsOn(Kind)); }
    // Paints the background and the label.
    void SetStatus(bool on);
    void ButtonClicked();
};
using SolitaireMusicButtonController = SolitaireSettingButtonController<SettingKind::Music>;
using SolitaireSoundButtonController = SolitaireSettingButtonController<SettingKind::Sound>;

template <SettingKind Kind>
class SettingEventButtonController : public engine::Cloneable<SettingEventButtonController<Kind>> {
public:
    engine::ui::UIEvent<> buttonOn;
    engine::ui::UIEvent<> buttonOff;

    void Start() override { UpdateValue(); }
    void UpdateValue();
    // Flip the setting (the flag is not used) and fire the matching event.
    void setMusicOn(bool on)
        requires(Kind == SettingKind::Music)
    { Flip(on); }
    void setSoundOn(bool on)
        requires(Kind == SettingKind::Sound)
    { Flip(on); }

private:
    void Flip(bool on);
};
using MusicButtonController = SettingEventButtonController<SettingKind::Music>;
using SoundButtonController = SettingEventButtonController<SettingKind::Sound>;
