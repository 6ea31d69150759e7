#pragma once

// Small synthesis toolkit behind the game's clips: deterministic noise, filters, banks of decaying
// sine partials and the finishing pass that makes every clip safe to play at full volume.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sound::kit {

inline constexpr int kRate = engine::AudioClip::kDefaultRate;
inline constexpr float kPi = 3.14159265358979f;

// Allocates large synthesis buffers straight from the system, so they go back to it when freed.
// Made in float and dropped once a clip holds its 16-bit samples, they would otherwise stay in the
// heap, resident and unused, and shift the allocator's own size threshold for everything after.
template <class T>
struct WorkAllocator {
    using value_type = T;
    WorkAllocator() = default;
    template <class U>
    WorkAllocator(const WorkAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(AllocateWork(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { FreeWork(p, n * sizeof(T)); }
    friend bool operator==(const WorkAllocator&, const WorkAllocator&) { return true; }

private:
    static void* AllocateWork(size_t bytes);
    static void FreeWork(void* p, size_t bytes);
};
// A clip's samples while it is being synthesised.
using Wave = std::vector<float, WorkAllocator<float>>;

int Samples(double seconds);
float MidiHz(float midi);

// White noise in -1..1 from a seeded xorshift generator, so every run builds the same clips.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(static_cast<int32_t>(state_)) * (1.0f / 2147483648.0f);
    }
    float Uniform01() { return 0.5f * (Next() + 1.0f); }

private:
    uint32_t state_;
};

// Second-order filter (transposed direct form II); Set may be called while running, for sweeps.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad() = default;
    Biquad(Kind kind, float hz, float q) { Set(kind, hz, q); }
    void Set(Kind kind, float hz, float q);
    float Process(float x) {
        float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// One sine partial: frequency, start amplitude and the time in which it falls to 1/e (0: steady).
struct Partial {
    float hz;
    float amp;
    float decaySec;
};

// Adds the sum of `partials` to out[at .. at + length), clipped to the buffer. Each partial is a
// rotating phasor, which is far cheaper than calling sin per sample.
void AddPartials(Wave& out, int at, int length, std::span<const Partial> partials);

// Adds band-pass filtered noise to out[at .. at + length). The centre glides exponentially from
// fromHz to toHz; env(t) (t in 0..1 over the length) shapes the amplitude.
template <class Env>
void AddNoise(Wave& out, int at, int length, uint32_t seed, float amp, float fromHz,
              float toHz, float q, Env env);

// A short decaying sine with a touch of filtered noise: the building block of ticks and snaps.
void AddTick(Wave& out, int at, float hz, float decaySec, float amp, uint32_t seed);

void FadeIn(std::span<float> s, int n);   // smooth ramp up over the first n samples
void FadeOut(std::span<float> s, int n);  // smooth ramp down over the last n samples

// Highest RMS over about 30 ms: how loud the clip sounds at its loudest moment.
float Loudness(std::span<const float> s);
float Peak(std::span<const float> s);

// Last pass of every one-shot clip: fades both edges (the end over fadeOutSec, longer for tones
// that still ring), removes DC, scales to `loudness` (see Loudness) but never above kMaxPeak,
// and converts to the clip's 16-bit samples.
inline constexpr float kMaxPeak = 0.85f;
engine::AudioClip Finish(std::string name, Wave samples, float loudness,
                         float fadeOutSec = 0.008f);

// -------------------------------------------------------------------------------------------------

template <class Env>
void AddNoise(Wave& out, int at, int length, uint32_t seed, float amp, float fromHz,
              float toHz, float q, Env env) {
    Noise noise(seed);
    Biquad bp;
    // A band-pass alone lets white noise through its skirts up to Nyquist; this keeps it soft.
    Biquad lp(Biquad::Kind::LowPass, std::min(2.5f * std::max(fromHz, toHz), 12000.0f), 0.7f);
    const int end = std::min<int>(at + length, static_cast<int>(out.size()));
    const float ratio = toHz / fromHz;
    for (int i = at; i < end; ++i) {
        const float t = static_cast<float>(i - at) / static_cast<float>(length);
        if (((i - at) & 31) == 0) bp.Set(Biquad::Kind::BandPass, fromHz * std::pow(ratio, t), q);
        out[i] += amp * env(t) * lp.Process(bp.Process(noise.Next()));
    }
}

}  // namespace sound::kit
