/*
 * Keeps the output device, three bus volumes and the current music's name and own volume in one
 * static state, and hands the device final gains. A gain is the sound's volume times its bus
 * volume, both clamped to 0..1. The music's own volume is stored apart from its bus's, so when
 * either changes the product can be rebuilt. Setting a device forgets the music name, so music has
 * to be started again on the new one.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct State {
    std::unique_ptr<AudioDevice> device;
    float volumes[3] = {1.0f, 1.0f, 1.0f};
    std::string musicName;
    float musicVolume = 1.0f;
};

State& S() {
    static State state;
    return state;
}

// NaN and infinities become 0, since a NaN would pass through std::clamp unchanged.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (S().device) S().device->StopAll();
    S().device = std::move(device);
    S().musicName.clear();
}

AudioDevice* Audio::Device() { return S().device.get(); }

void Audio::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume, AudioBus bus) {
    if (!S().device || !clip || clip->pcm.empty() || clip->sampleRate <= 0) return;
    const float gain = Clamp01(volume) * S().volumes[static_cast<int>(bus)];
    if (gain <= 0.0f) return;
    S().device->PlayOneShot(clip, gain);
}

void Audio::PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!S().device) return;
    if (!clip || clip->pcm.empty() || clip->sampleRate <= 0) {
        // An unplayable clip ends the current music rather than leaving it running.
        StopMusic();
        return;
    }
    S().musicVolume = Clamp01(volume);
    S().musicName = clip->name;
    S().device->PlayMusic(clip, S().musicVolume * S().volumes[static_cast<int>(AudioBus::Music)], loop);
}

void Audio::StopMusic() {
    S().musicName.clear();
    if (S().device) S().device->StopMusic();
}

// With the music bus at 0.4, a volume of 0.5 reaches the device as 0.2.
void Audio::SetMusicVolume(float volume) {
    S().musicVolume = Clamp01(volume);
    if (S().device && !S().musicName.empty())
        S().device->SetMusicGain(S().musicVolume * S().volumes[static_cast<int>(AudioBus::Music)]);
}

void Audio::StopAll() {
    if (S().device) S().device->StopAll();
}

const std::string& Audio::MusicName() { return S().musicName; }

void Audio::SetVolume(AudioBus bus, float volume) {
    S().volumes[static_cast<int>(bus)] = Clamp01(volume);
    if (bus == AudioBus::Music && S().device) S().device->SetMusicGain(S().musicVolume * Clamp01(volume));
}

float Audio::Volume(AudioBus bus) { return S().volumes[static_cast<int>(bus)]; }

}  // namespace engine
