/*
 * Opens an SDL audio device and lets its callback pull 16-bit samples from the Mixer. The play,
 * stop and gain methods run on the caller's thread and change the same Mixer, so each holds the
 * device lock while it does. SDL holds that lock around the callback too, which is why Callback
 * takes none itself.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

float Gain(float gain) { return std::clamp(std::isfinite(gain) ? gain : 0.0f, 0.0f, 1.0f); }

// Holds SDL's audio thread off the mixer while the frame loop changes it.
class Lock {
public:
    explicit Lock(SDL_AudioDeviceID d) : d_(d) { SDL_LockAudioDevice(d_); }
    ~Lock() { SDL_UnlockAudioDevice(d_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    SDL_AudioDeviceID d_;
};

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no sound system: ") + SDL_GetError());
        return nullptr;
    }
    // The callback keeps a raw pointer to this object; moving the unique_ptr out to the caller
    // does not change its address.
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    SDL_AudioSpec want{};
    want.freq = AudioClip::kDefaultRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = d.get();
    SDL_AudioSpec have{};
    // Only the rate and channel count may differ from the request. SDL converts the sample format
    // itself if needed, so the callback can count on int16_t.
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (d->device_ == 0) {
        Log::Warning(std::string("audio: cannot open the sound device: ") + SDL_GetError());
        // Balances the init above by hand, because the destructor returns early while device_ is
        // 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device starts paused, so the mixer is set up before the first callback.
    d->channels_ = std::max<int>(1, have.channels);
    // Built from what the device really runs at, so clips are resampled to its rate and frames
    // have its channel count.
    d->mixer_ = Mixer(have.freq, d->channels_);
    SDL_PauseAudioDevice(d->device_, 0);
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ == 0) return;
    // Closing ends the callbacks before mixer_ is destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    auto* d = static_cast<SdlAudioDevice*>(self);
    // A frame is one sample per channel: 4096 bytes in stereo are 4096 / 2 / 2 = 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(int16_t)) / (d ? d->channels_ : 1);
    if (!d) {
        SDL_memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    d->mixer_.Mix(reinterpret_cast<int16_t*>(stream), frames);
}

void SdlAudioDevice::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float gain) {
    Lock lock(device_);
    mixer_.PlayOneShot(clip, Gain(gain));
}

void SdlAudioDevice::PlayMusic(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) {
    Lock lock(device_);
    mixer_.PlayMusic(clip, Gain(gain), loop);
}

void SdlAudioDevice::SetMusicGain(float gain) {
    Lock lock(device_);
    mixer_.SetMusicGain(Gain(gain));
}

void SdlAudioDevice::StopMusic() {
    Lock lock(device_);
    mixer_.StopMusic();
}

void SdlAudioDevice::StopAll() {
    // Clears the one-shots only; the music plays on.
    Lock lock(device_);
    mixer_.StopOneShots();
}

}  // namespace engine
