#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

// The kinds of sound with their own global volume.
enum class AudioBus { Sound, Interface, Music };

// The sound manager the game plays through: fire-and-forget one-shots and one music track, each
// scaled by its bus's global volume. Without a device set, sound goes nowhere.
class Audio {
public:
    static void SetDevice(std::unique_ptr<AudioDevice> device);
    static AudioDevice* Device();

    // Plays `clip` once at `volume` x the bus's global volume. A null or empty clip plays nothing.
    static void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f,
                            AudioBus bus = AudioBus::Sound);
    static void PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f, bool loop = true);
    static void StopMusic();
    // The playing music's own volume (before the music bus's global volume), at once.
    static void SetMusicVolume(float volume);
    static void StopAll();
    // Name of the music playing, empty when none.
    static const std::string& MusicName();

    // Global volumes 0..1 (values outside are clamped); changing the music volume applies at once.
    static void SetVolume(AudioBus bus, float volume);
    static float Volume(AudioBus bus);
};

}  // namespace engine
