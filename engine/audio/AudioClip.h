#pragma once

#include <string>
#include <vector>

namespace engine {

// A sound held in memory: mono samples in -1..1 at `sampleRate` Hz. Our clips are synthesised
// at start-up, so this is the only form a clip takes before a backend converts it.
struct AudioClip {
    static constexpr int kDefaultRate = 44100;

    std::string name;
    int sampleRate = kDefaultRate;
    std::vector<float> samples;

    float Length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

}  // namespace engine
