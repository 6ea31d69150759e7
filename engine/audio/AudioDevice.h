#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// Where sound goes: the SDL_mixer backend on a desktop, the recording backend in tests. Gains are
// final (clip volume x global volume), 0..1.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts `clip` at once and forgets it; several may overlap.
    virtual void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float gain) = 0;
    // Replaces the music with `clip` (looping when asked).
    virtual void PlayMusic(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) = 0;
    virtual void SetMusicGain(float gain) = 0;
    virtual void StopMusic() = 0;
    // Stops every one-shot still sounding.
    virtual void StopAll() = 0;
};

// Swallows everything: used when no sound device can be opened.
class NullAudioDevice final : public AudioDevice {
public:
    void PlayOneShot(const std::shared_ptr<const AudioClip>&, float) override {}
    void PlayMusic(const std::shared_ptr<const AudioClip>&, float, bool) override {}
    void SetMusicGain(float) override {}
    void StopMusic() override {}
    void StopAll() override {}
};

}  // namespace engine
