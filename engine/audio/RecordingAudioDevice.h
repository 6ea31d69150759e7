#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Keeps a log of what would have sounded, for tests.
class RecordingAudioDevice final : public AudioDevice {
public:
    struct Played {
        std::string clip;
        float gain = 0;
    };
    std::vector<Played> oneShots;
    std::string music;  // clip name of the music playing, empty when stopped
    float musicGain = 0;
    bool musicLoops = false;
    int stopAllCount = 0;

    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float gain) override {
        oneShots.push_back({clip ? clip->name : std::string{}, gain});
    }
    void PlayMusic(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) override {
        music = clip ? clip->name : std::string{};
        musicGain = gain;
        musicLoops = loop;
    }
    void SetMusicGain(float gain) override { musicGain = gain; }
    void StopMusic() override { music.clear(); }
    void StopAll() override { ++stopAllCount; }
};

}  // namespace engine
