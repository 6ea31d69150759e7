#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;

// A loud, short, decaying tone, like a card landing.
// `decay` 0 holds the level; a peak past 1 saturates at full scale.
std::shared_ptr<AudioClip> Tone(float peak, float seconds, float hz = 440.0f, float decay = 8.0f) {
    std::vector<float> s;
    const int n = static_cast<int>(seconds * kRate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        s.push_back(peak * std::exp(-t * decay) * std::sin(6.2831853f * hz * t));
    }
    return std::make_shared<AudioClip>(AudioClip::FromFloat("tone", kRate, s));
}

// Mixes `seconds` of mono output, calling `at(frame)` before each block.
template <class F>
std::vector<int16_t> MixFor(Mixer& m, float seconds, F at) {
    std::vector<int16_t> out;
    std::vector<int16_t> block(kBlock);
    for (int f = 0; f < seconds * kRate; f += kBlock) {
        at(f);
        m.Mix(block.data(), kBlock);
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

int Peak(const std::vector<int16_t>& pcm) {
    int p = 0;
    for (int16_t v : pcm) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

}  // namespace

TEST(Mixer, ALoneSoundPlaysAsItIs) {
    Mixer m(kRate, 1);
    auto clip = Tone(0.8f, 0.2f);
    m.PlayOneShot(clip, 0.5f);
    std::vector<int16_t> out(kBlock);
    m.Mix(out.data(), kBlock);
    for (int i = 0; i < kBlock; i += 97)
        EXPECT_NEAR(out[static_cast<size_t>(i)], clip->pcm[static_cast<size_t>(i)] * 0.5f, 1.0f) << i;
    EXPECT_FLOAT_EQ(m.limiterGain(), 1.0f);
    // It ends with its clip; then silence.
    MixFor(m, 0.3f, [](int) {});
    EXPECT_EQ(m.voiceCount(), 0u);
    m.Mix(out.data(), kBlock);
    EXPECT_EQ(Peak(out), 0);
}

// The deal: 28 loud card sounds, a few hundredths of a second apart, over the music.
TEST(Mixer, ABurstOfOverlappingSoundsNeverClips) {
    Mixer m(kRate, 1);
    auto card = Tone(0.85f, 0.25f);
    auto music = Tone(0.6f, 2.0f, 110.0f);
    m.PlayMusic(music, 1.0f, true);
    int played = 0;
    const int every = static_cast<int>(0.04f * kRate);
    const auto out = MixFor(m, 2.0f, [&](int frame) {
        while (played < 28 && played * every <= frame) {
            m.PlayOneShot(card, 1.0f);
            ++played;
        }
    });
    EXPECT_EQ(played, 28);
    EXPECT_LE(Peak(out), static_cast<int>(Mixer::kCeiling * 32767.0f) + 1);
    EXPECT_GT(Peak(out), 16000) << "still loud";
    EXPECT_LE(m.voiceCount(), static_cast<size_t>(Mixer::kVoicesPerClip));
    // The limiter lets go once the burst has passed.
    MixFor(m, 1.0f, [](int) {});
    EXPECT_FLOAT_EQ(m.limiterGain(), 1.0f);
}

TEST(Mixer, OneClipHasAFewVoicesAndOthersStillSound) {
    Mixer m(kRate, 2);
    auto a = Tone(0.1f, 1.0f), b = Tone(0.1f, 1.0f);
    for (int i = 0; i < 10; ++i) m.PlayOneShot(a, 1.0f);
    EXPECT_EQ(m.voiceCount(), static_cast<size_t>(Mixer::kVoicesPerClip));
    m.PlayOneShot(b, 1.0f);
    EXPECT_EQ(m.voiceCount(), static_cast<size_t>(Mixer::kVoicesPerClip) + 1);
    // Stereo output carries the same mono mix on both channels.
    std::vector<int16_t> out(2 * kBlock);
    m.Mix(out.data(), kBlock);
    for (int i = 0; i < kBlock; ++i) ASSERT_EQ(out[2 * static_cast<size_t>(i)], out[2 * static_cast<size_t>(i) + 1]);
    m.StopOneShots();
    EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(Mixer, MusicLoopsAndOtherRatesAreResampled) {
    Mixer m(48000, 1);
    auto music = std::make_shared<AudioClip>();
    music->sampleRate = 24000;
    music->pcm = {AudioClip::ToPcm(0.5f), AudioClip::ToPcm(-0.5f)};
    m.PlayMusic(music, 1.0f, true);
    std::vector<int16_t> out(8);
    m.Mix(out.data(), 8);
    // Two output samples per clip sample, interpolated, and round again.
    EXPECT_NEAR(out[0], 16384, 2);
    EXPECT_NEAR(out[1], 0, 2);
    EXPECT_NEAR(out[2], -16384, 2);
    EXPECT_NEAR(out[4], 16384, 2);
    m.StopMusic();
    m.Mix(out.data(), 8);
    EXPECT_EQ(Peak(out), 0);
}

// Two clips held at full scale, in phase: their sum is twice what 16 bits can hold, yet the output
// neither clips nor wraps round to the other sign, and stays loud.
TEST(Mixer, TwoFullScaleClipsTogetherStayUnderFullScale) {
    Mixer m(kRate, 1);
    auto a = Tone(1.5f, 0.5f, 220.0f, 0.0f), b = Tone(1.5f, 0.5f, 220.0f, 0.0f);
    ASSERT_EQ(*std::max_element(a->pcm.begin(), a->pcm.end()), 32767);
    m.PlayOneShot(a, 1.0f);
    m.PlayOneShot(b, 1.0f);
    const auto out = MixFor(m, 0.4f, [](int) {});
    EXPECT_LE(Peak(out), static_cast<int>(Mixer::kCeiling * 32767.0f) + 1);
    EXPECT_GT(Peak(out), 30000);
    for (size_t i = 0; i < out.size(); ++i) {
        if (std::abs(a->pcm[i]) > 1000) {
            ASSERT_EQ(out[i] > 0, a->pcm[i] > 0) << i;
        }
    }
}
