#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Mixes the sounding clips into 16-bit output with headroom: at most kVoicesPerClip voices of one
// clip sound at once (a further one takes the place of the oldest), and a limiter lowers the whole
// mix at once when the sum would pass full scale, then lets it back up over kReleaseSeconds, so a
// burst of overlapping sounds (the deal's cards) never clips. Plain C++; the SDL audio device
// calls Mix from its own thread under its lock.
class Mixer {
public:
    static constexpr int kVoicesPerClip = 4;
    static constexpr float kCeiling = 0.95f;  // the mix's peak after limiting
    static constexpr float kReleaseSeconds = 0.25f;

    explicit Mixer(int rate = AudioClip::kDefaultRate, int channels = 2) : rate_(rate), channels_(channels) {}

    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float gain);
    void PlayMusic(std::shared_ptr<const AudioClip> clip, float gain, bool loop);
    void SetMusicGain(float gain) { musicGain_ = gain; }
    void StopMusic() { music_ = {}; }
    void StopOneShots() { voices_.clear(); }

    // Fills `frames` frames of interleaved samples; silence when nothing sounds.
    void Mix(int16_t* out, int frames);

    size_t voiceCount() const { return voices_.size(); }
    float limiterGain() const { return limiter_; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in clip samples
        float gain = 1;
        bool loop = false;
        uint64_t serial = 0;
    };
    // Adds `v` into `mix` (mono floats); false once it has ended.
    bool Add(Voice& v, float gain, float* mix, int frames) const;

    int rate_;
    int channels_;
    std::vector<Voice> voices_;
    Voice music_;
    float musicGain_ = 1;
    float limiter_ = 1;
    uint64_t serial_ = 0;
    std::vector<float> mix_;
};

}  // namespace engine
