#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer. Clips are converted once (float mono -> 16-bit stereo at the device
// rate) and kept while the clip lives. Channel 0 is kept for the music.
class SdlMixerDevice final : public AudioDevice {
public:
    // Opens the default sound device; null (with a line on stderr) when there is none.
    static std::unique_ptr<SdlMixerDevice> Open();
    ~SdlMixerDevice() override;

    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float gain) override;
    void PlayMusic(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) override;
    void SetMusicGain(float gain) override;
    void StopMusic() override;
    void StopAll() override;

private:
    SdlMixerDevice(int rate, int channels);
    Mix_Chunk* Chunk(const std::shared_ptr<const AudioClip>& clip);

    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        std::vector<int16_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<const AudioClip*, Converted> chunks_;
    std::shared_ptr<const AudioClip> music_;
    int rate_;
    int channels_;
};

}  // namespace engine
