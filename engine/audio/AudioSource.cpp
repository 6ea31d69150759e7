/*
 * Plays clips through Audio, as the music track or a one-shot depending on the bus. Muted music
 * still starts, at gain 0, so unmuting can bring it back.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& one) {
    if (!mute_) Audio::PlayOneShot(one, volume_, bus);
}

void AudioSource::Play() {
    if (bus == AudioBus::Music) Audio::PlayMusic(clip, Gain(), loop);
    else PlayOneShot(clip);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyToMusic();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyToMusic();
}

void AudioSource::ApplyToMusic() {
    // The track is matched by clip name, so a source whose clip is not playing leaves the music
    // alone.
    if (bus == AudioBus::Music && clip && Audio::MusicName() == clip->name) Audio::SetMusicVolume(Gain());
}

}  // namespace engine
