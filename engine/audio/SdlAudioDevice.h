#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

// Sound through SDL's audio device: our Mixer fills the device's buffers on SDL's audio thread.
// Voices play the clips' own samples (no converted copies are kept).
class SdlAudioDevice final : public AudioDevice {
public:
    // Opens the default sound device; null (with a line on stderr) when there is none.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float gain) override;
    void PlayMusic(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) override;
    void SetMusicGain(float gain) override;
    void StopMusic() override;
    void StopAll() override;

private:
    SdlAudioDevice() = default;
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    int channels_ = 2;
    Mixer mixer_;
};

}  // namespace engine
