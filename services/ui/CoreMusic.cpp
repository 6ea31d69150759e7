/*
 * Plays the launcher's music and one-shot sounds on two separate sources, either of which may be
 * absent, and applies the stored mute and volume preferences each time a track starts.
 */
#include "services/ui/CoreMusic.h"

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/store/Settings.h"
#include "toolkit/base/Locator.h"

namespace CoreGame {

void CoreMusic::Awake() {
    Locator<CoreMusic>::Set(this);
    if (engine::Settings::Current().GetString("application_id") == kGameApplicationId && audioListener)
        audioListener->gameObject().SetActive(false);
}

void CoreMusic::PlaySound(const std::shared_ptr<const engine::AudioClip>& one) {
    if (sound) sound->PlayOneShot(one);
}

void CoreMusic::MuteSound(bool value) {
    if (sound) sound->SetMute(!value);
}

void CoreMusic::MuteMusic(bool value) {
    if (music) music->SetMute(!value);
}

void CoreMusic::PlayMusic(const std::shared_ptr<const engine::AudioClip>& track) {
    clip = track;
    engine::Prefs& prefs = engine::Prefs::Current();
    if (music) {
        music->clip = track;
        // Only a stored 1 leaves the source audible; a missing key counts as 1, so sound is on
        // until it is switched off.
        music->SetMute(prefs.GetInt(kMusicPlayKey, 1) != 1);
    }
    if (sound) sound->SetMute(prefs.GetInt(kSoundPlayKey, 1) != 1);
    SetVolume(prefs.GetFloat(kSoundVolumeKey, 1.0f));
    // Started last, so the track begins with its mute state and volume already set.
    if (music) music->Play();
}

void CoreMusic::SetVolume(float volume) {
    if (music) music->SetVolume(volume);
    if (sound) sound->SetVolume(volume);
}

}  // namespace CoreGame
