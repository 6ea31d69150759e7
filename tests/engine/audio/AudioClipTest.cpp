/*
 * Checks the conversion between float samples and 16-bit PCM: where it saturates, how it rounds,
 * and how far a sample may drift there and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/audio/AudioClip.h"

using engine::AudioClip;

namespace {

// Half the gap between neighbouring PCM values as a float, about 0.0000153 with 1.0 at 32767.
constexpr float kHalfStep = 0.5f / AudioClip::kFullScale;

TEST(AudioClip, ConversionSaturatesAtFullScaleAndRoundsToTheNearestStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // The range is symmetric, so -32768 is not produced, and NaN becomes silence. Ties go away
    // from zero: 0.5 is 16383.5 steps and gives 16384. 1.6 half steps are 0.8 of a step and give
    // 1.
    const struct {
        float in;
        int16_t pcm;
    } cases[] = {
        {0.0f, 0},          {-0.0f, 0},          {1.0f, 32767},       {-1.0f, -32767},
        {1.0001f, 32767},   {-1.0001f, -32767},  {7.5f, 32767},       {-7.5f, -32767},
        {inf, 32767},       {-inf, -32767},      {std::nanf(""), 0},  {0.5f, 16384},
        {-0.5f, -16384},    {0.4f * kHalfStep, 0}, {1.6f * kHalfStep, 1}, {-1.6f * kHalfStep, -1},
        {0.9999999f, 32767}, {-0.9999999f, -32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(AudioClip::ToPcm(c.in), c.pcm);
    }
}

TEST(AudioClip, RoundTripIsWithinHalfAStepAcrossTheRange) {
    std::vector<float> in;
    // The values lie 0.00001 apart, about a third of a PCM step, so they fall at many places
    // between two steps.
    for (int i = -100000; i <= 100000; ++i) in.push_back(static_cast<float>(i) / 100000.0f);
    const AudioClip clip = AudioClip::FromFloat("sweep", 48000, in);
    ASSERT_EQ(clip.pcm.size(), in.size());
    const std::vector<float> back = clip.Floats();
    float worst = 0.0f;
    for (size_t i = 0; i < in.size(); ++i) worst = std::max(worst, std::abs(back[i] - in[i]));
    EXPECT_LE(worst, kHalfStep * 1.001f);
    EXPECT_GT(worst, kHalfStep * 0.5f) << "the sweep falls between steps";
    // Full scale maps back to exactly +-1, and the clip keeps its length.
    EXPECT_EQ(back.front(), -1.0f);
    EXPECT_EQ(back.back(), 1.0f);
    EXPECT_FLOAT_EQ(clip.Length(), static_cast<float>(in.size()) / 48000.0f);
}

}  // namespace
