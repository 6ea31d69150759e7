#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: mono 16-bit samples at `sampleRate` Hz, where +-kFullScale is +-1. Our
// clips are synthesised in float and converted once when made: 16 bits is what the device plays,
// and it halves what a clip costs against float.
struct AudioClip {
    static constexpr int kDefaultRate = 44100;
    static constexpr float kFullScale = 32767.0f;

    std::string name;
    int sampleRate = kDefaultRate;
    std::vector<int16_t> pcm;

    // Nearest 16-bit sample: beyond -1..1 saturates (symmetrically, so -32768 is never made) and
    // NaN is silence.
    static int16_t ToPcm(float v) {
        if (std::isnan(v)) return 0;
        if (v >= 1.0f) return static_cast<int16_t>(kFullScale);
        if (v <= -1.0f) return static_cast<int16_t>(-kFullScale);
        return static_cast<int16_t>(std::lround(v * kFullScale));
    }
    static float ToFloat(int16_t s) { return static_cast<float>(s) * (1.0f / kFullScale); }

    static AudioClip FromFloat(std::string name, int sampleRate, std::span<const float> samples) {
        AudioClip clip{std::move(name), sampleRate, {}};
        clip.pcm.reserve(samples.size());
        for (float v : samples) clip.pcm.push_back(ToPcm(v));
        return clip;
    }
    // The samples in -1..1 (a copy; for tools and tests).
    std::vector<float> Floats() const {
        std::vector<float> out;
        out.reserve(pcm.size());
        for (int16_t s : pcm) out.push_back(ToFloat(s));
        return out;
    }

    float Length() const { return sampleRate > 0 ? static_cast<float>(pcm.size()) / sampleRate : 0.0f; }
};

}  // namespace engine
