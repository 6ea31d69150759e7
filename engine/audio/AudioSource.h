#pragma once

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// A sound source on an object: a clip with its volume and mute flag, played on the sound manager.
// A source on the music bus plays the run's one music track; others play one-shots.
class AudioSource : public Cloneable<AudioSource> {
public:
    std::shared_ptr<const AudioClip> clip;
    AudioBus bus = AudioBus::Sound;
    bool loop = false;

    // Plays `one` once at this source's volume; nothing while muted.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& one);
    // Plays `clip`: as the music track on the music bus (silent while muted), else once.
    void Play();

    bool mute() const { return mute_; }
    float volume() const { return volume_; }
    // Both apply at once to the music track this source plays.
    void SetMute(bool mute);
    void SetVolume(float volume);

private:
    float Gain() const { return mute_ ? 0.0f : volume_; }
    void ApplyToMusic();
    bool mute_ = false;
    float volume_ = 1.0f;
};

// The scene's ear. The desktop mixer hears every scene alike, so this only marks where a scene's
// listener is, for scenes that switch it off.
class AudioListener : public Cloneable<AudioListener> {};

}  // namespace engine
