#include "app/sound/SynthKit.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace sound::kit {

namespace {

// Buffers from this size on are mapped; smaller ones stay in the heap, where they are reused.
constexpr size_t kMappedFrom = 64 * 1024;

// The address sanitizer only watches heap memory: under it every buffer stays in the heap.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

bool Mapped(size_t bytes) { return !kSanitized && bytes >= kMappedFrom; }

}  // namespace

template <class T>
void* WorkAllocator<T>::AllocateWork(size_t bytes) {
    if (!Mapped(bytes)) return ::operator new(bytes);
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return p;
}

template <class T>
void WorkAllocator<T>::FreeWork(void* p, size_t bytes) {
    if (!p) return;
    if (Mapped(bytes)) munmap(p, bytes);
    else ::operator delete(p);
}

template struct WorkAllocator<float>;

int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

float MidiHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

void Biquad::Set(Kind kind, float hz, float q) {
    const float w = 2.0f * kPi * std::clamp(hz, 10.0f, 0.45f * kRate) / kRate;
    const float cw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    switch (kind) {
        case Kind::LowPass:
            b0_ = b2_ = (1.0f - cw) * 0.5f / a0;
            b1_ = (1.0f - cw) / a0;
            break;
        case Kind::HighPass:
            b0_ = b2_ = (1.0f + cw) * 0.5f / a0;
            b1_ = -(1.0f + cw) / a0;
            break;
        case Kind::BandPass:  // 0 dB at the centre
            b0_ = alpha / a0;
            b1_ = 0.0f;
            b2_ = -alpha / a0;
            break;
    }
    a1_ = -2.0f * cw / a0;
    a2_ = (1.0f - alpha) / a0;
}

namespace {

typedef float Vec4 __attribute__((vector_size(16)));
Vec4 Splat(float x) { return Vec4{x, x, x, x}; }

}  // namespace

void AddPartials(Wave& out, int at, int length, std::span<const Partial> partials) {
    const int end = std::min<int>(at + length, static_cast<int>(out.size()));
    if (at < 0 || end <= at || partials.empty()) return;

    // Each partial is a rotating, shrinking phasor. Its state holds kLanes consecutive samples, all
    // advanced at once by the kLanes-th power of one step: the sample loop then vectorises without
    // a horizontal sum. Work goes chunk by chunk so `out` stays in cache; at each chunk's end the
    // phasor lengths are reset to the exact envelope, undoing float rounding.
    constexpr int kLanes = 16;
    constexpr int kVecs = kLanes / 4;
    constexpr int kChunk = 4096;  // a multiple of kLanes
    constexpr double kTwoPi = 2.0 * 3.141592653589793;
    struct State {
        alignas(64) float re[kLanes];
        alignas(64) float im[kLanes];
        float stepRe, stepIm;     // one kLanes-sample step
        double mag[kLanes];       // exact envelope of each lane at the current chunk
        double fallChunk;         // envelope change over one chunk
        bool live;
    };
    // Below this a partial is far under hearing (and under 16-bit output): stop computing it.
    constexpr double kInaudible = 1e-6;
    std::vector<State> states(partials.size());
    for (size_t k = 0; k < partials.size(); ++k) {
        const Partial& p = partials[k];
        State& st = states[k];
        const double w = kTwoPi * p.hz / kRate;
        const double fall = p.decaySec > 0.0f ? std::exp(-1.0 / (p.decaySec * kRate)) : 1.0;
        st.live = p.hz < 0.5 * kRate && std::abs(p.amp) > kInaudible;  // above Nyquist it would alias
        for (int j = 0; j < kLanes; ++j) {
            st.mag[j] = p.amp * std::pow(fall, j);
            st.re[j] = static_cast<float>(st.mag[j] * std::cos(w * j));
            st.im[j] = static_cast<float>(st.mag[j] * std::sin(w * j));
        }
        st.fallChunk = std::pow(fall, kChunk);
        const double r = std::pow(fall, kLanes);
        st.stepRe = static_cast<float>(r * std::cos(w * kLanes));
        st.stepIm = static_cast<float>(r * std::sin(w * kLanes));
    }

    float* const base = out.data();
    for (int chunk = at; chunk < end; chunk += kChunk) {
        const int chunkEnd = std::min(chunk + kChunk, end);
        for (State& st : states) {
            if (!st.live) continue;
            // Explicit 4-wide vectors: the compiler then emits the same packed code at every
            // optimisation level (at -O3 it would rather unroll the lanes into scalar code).
            const Vec4 sr = Splat(st.stepRe), si = Splat(st.stepIm);
            Vec4 zr[kVecs], zi[kVecs];
            std::memcpy(zr, st.re, sizeof zr);
            std::memcpy(zi, st.im, sizeof zi);
            int i = chunk;
            for (; i + kLanes <= chunkEnd; i += kLanes) {
                Vec4 o[kVecs];
                std::memcpy(o, base + i, sizeof o);
                for (int v = 0; v < kVecs; ++v) {
                    o[v] += zi[v];
                    const Vec4 re = zr[v] * sr - zi[v] * si;
                    zi[v] = zr[v] * si + zi[v] * sr;
                    zr[v] = re;
                }
                std::memcpy(base + i, o, sizeof o);
            }
            std::memcpy(st.re, zr, sizeof zr);
            std::memcpy(st.im, zi, sizeof zi);
            for (int j = 0; i + j < chunkEnd; ++j) base[i + j] += st.im[j];  // the ragged end
            // Back onto the exact envelope for the chunk that follows (only whole chunks go on).
            for (int j = 0; j < kLanes; ++j) {
                st.mag[j] *= st.fallChunk;
                const double re = st.re[j], im = st.im[j];
                const double len = std::sqrt(re * re + im * im);
                if (len > 1e-30) {
                    st.re[j] = static_cast<float>(re * st.mag[j] / len);
                    st.im[j] = static_cast<float>(im * st.mag[j] / len);
                }
            }
            st.live = std::abs(st.mag[0]) > kInaudible;
        }
    }
}

void AddTick(Wave& out, int at, float hz, float decaySec, float amp, uint32_t seed) {
    const Partial body[] = {{hz, amp, decaySec}, {hz * 2.3f, amp * 0.3f, decaySec * 0.5f}};
    AddPartials(out, at, Samples(decaySec * 8.0), body);
    const float tickLen = decaySec * 3.0f;
    AddNoise(out, at, Samples(tickLen), seed, amp * 0.6f, hz * 3.0f, hz * 2.0f, 1.2f,
             [](float t) { return std::exp(-6.0f * t); });
}

namespace {

// Smoothstep: like a raised cosine (flat at both ends, so no click) but cheap enough to run
// over seconds of samples.
float Smooth(float x) { return x * x * (3.0f - 2.0f * x); }

}  // namespace

void FadeIn(std::span<float> s, int n) {
    n = std::min<int>(n, static_cast<int>(s.size()));
    const float step = 1.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) s[i] *= Smooth(static_cast<float>(i) * step);
}

void FadeOut(std::span<float> s, int n) {
    const int size = static_cast<int>(s.size());
    n = std::min(n, size);
    const float step = 1.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) s[size - 1 - i] *= Smooth(static_cast<float>(i) * step);
}

float Loudness(std::span<const float> s) {
    // Energy of 10 ms blocks, then the loudest run of three of them.
    const size_t block = static_cast<size_t>(Samples(0.010));
    std::vector<double> energy;
    for (size_t from = 0; from < s.size(); from += block) {
        const size_t to = std::min(from + block, s.size());
        float sum = 0.0f;
#pragma omp simd reduction(+ : sum)
        for (size_t i = from; i < to; ++i) sum += s[i] * s[i];
        energy.push_back(sum);
    }
    if (energy.empty()) return 0.0f;
    const size_t run = std::min<size_t>(3, energy.size());
    double best = 0.0;
    for (size_t b = 0; b + run <= energy.size(); ++b) {
        double e = 0.0;
        for (size_t k = 0; k < run; ++k) e += energy[b + k];
        best = std::max(best, e);
    }
    return static_cast<float>(std::sqrt(best / static_cast<double>(std::min(run * block, s.size()))));
}

float Peak(std::span<const float> s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

engine::AudioClip Finish(std::string name, Wave samples, float loudness, float fadeOutSec) {
    FadeIn(samples, Samples(0.003));
    FadeOut(samples, Samples(fadeOutSec));

    // Our sources carry next to no DC (sines, band-passed noise); take out what is left along a
    // window that is zero at both ends, so the edges stay silent. The change is far below hearing.
    if (samples.size() > 2) {
        const size_t n = samples.size();
        const auto window = [n](size_t i) {
            const float x = static_cast<float>(i) / static_cast<float>(n - 1);
            return 16.0f * x * x * (1.0f - x) * (1.0f - x);
        };
        double mean = 0.0, windowSum = 0.0;
#pragma omp simd reduction(+ : mean, windowSum)
        for (size_t i = 0; i < n; ++i) {
            mean += samples[i];
            windowSum += window(i);
        }
        const float scale = static_cast<float>(mean / windowSum);
        for (size_t i = 0; i < n; ++i) samples[i] -= scale * window(i);
    }

    const float loud = Loudness(samples);
    const float peak = Peak(samples);
    if (loud > 0.0f && peak > 0.0f) {
        const float gain = std::min(loudness / loud, kMaxPeak / peak);
        for (float& v : samples) v *= gain;
    }
    return engine::AudioClip::FromFloat(std::move(name), kRate, samples);
}

}  // namespace sound::kit
