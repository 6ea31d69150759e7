/*
 * Sums one-shot voices and a separate music voice into a mono float buffer, limits it, and writes
 * the result to every output channel. PlayOneShot and PlayMusic only set voices up; Mix advances
 * them through Add and drops those that have ended. The limiter gain carries over from one block
 * to the next.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Mixer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float gain) {
    if (!clip || clip->pcm.empty() || clip->sampleRate <= 0) return;
    int same = 0;
    // The list's size stands for "none found yet"; the lowest serial marks the voice that started
    // first.
    size_t oldest = voices_.size();
    for (size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].clip == clip) {
            ++same;
            if (oldest == voices_.size() || voices_[i].serial < voices_[oldest].serial) oldest = i;
        }
    Voice v{std::move(clip), 0.0, gain, false, ++serial_};
    if (same >= kVoicesPerClip) voices_[oldest] = std::move(v);
    else voices_.push_back(std::move(v));
}

void Mixer::PlayMusic(std::shared_ptr<const AudioClip> clip, float gain, bool loop) {
    // Cleared before the clip is checked, so a null or empty clip stops the music.
    music_ = {};
    musicGain_ = gain;
    if (!clip || clip->pcm.empty() || clip->sampleRate <= 0) return;
    music_ = Voice{std::move(clip), 0.0, 1.0f, loop, 0};
}

bool Mixer::Add(Voice& v, float gain, float* mix, int frames) const {
    const std::vector<int16_t>& s = v.clip->pcm;
    const size_t n = s.size();
    // Clip samples per output frame: a 22050 Hz clip on a 44100 Hz output steps by 0.5, so every
    // second frame falls halfway between two samples.
    const double step = static_cast<double>(v.clip->sampleRate) / rate_;
    // Samples are 16-bit: the conversion back to -1..1 rides on the voice's gain.
    const float scale = gain * (1.0f / AudioClip::kFullScale);
    for (int i = 0; i < frames; ++i) {
        if (v.position >= static_cast<double>(n)) {
            if (!v.loop) return false;
            // Subtracting the length, not resetting to 0, keeps the fraction and so the loop's
            // timing.
            v.position -= static_cast<double>(n);
        }
        const size_t i0 = static_cast<size_t>(v.position);
        float x = s[i0];
        if (step != 1.0) {
            // Past the last sample a loop blends into its first one; otherwise the last sample is
            // held.
            const size_t i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
            const float t = static_cast<float>(v.position - static_cast<double>(i0));
            x += (static_cast<float>(s[i1]) - x) * t;
        }
        mix[i] += x * scale;
        v.position += step;
    }
    return v.position < static_cast<double>(n) || v.loop;
}

void Mixer::Mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    mix_.assign(static_cast<size_t>(frames), 0.0f);
    float* mix = mix_.data();
    if (music_.clip && !Add(music_, musicGain_, mix, frames)) music_ = {};
    std::erase_if(voices_, [&](Voice& v) { return !Add(v, v.gain, mix, frames); });

    // The limiter: full reduction at once for the block's peak, recovery a little each sample.
    float peak = 0.0f;
    for (int i = 0; i < frames; ++i) peak = std::max(peak, std::fabs(std::isfinite(mix[i]) ? mix[i] : 0.0f));
    // Two full-scale voices in step peak at 2.0, so the gain drops to 0.95 / 2.0 = 0.475 before
    // the first sample is written.
    const float needed = peak * limiter_ > kCeiling ? kCeiling / peak : limiter_;
    limiter_ = std::min(limiter_, needed);
    const float recover = 1.0f / (kReleaseSeconds * static_cast<float>(rate_));
    for (int i = 0; i < frames; ++i) {
        float x = std::isfinite(mix[i]) ? mix[i] * limiter_ : 0.0f;
        // Recovery never lets this block pass the ceiling.
        const float next = std::min(1.0f, limiter_ + recover);
        // At that peak of 2.0 any rise would pass 0.95, so the gain holds for the whole block and
        // recovers in quieter ones.
        if (peak * next <= kCeiling) limiter_ = next;
        x = std::clamp(x, -1.0f, 1.0f);
        const auto v = static_cast<int16_t>(std::lround(x * 32767.0f));
        for (int c = 0; c < channels_; ++c) out[static_cast<size_t>(i) * static_cast<size_t>(channels_) + static_cast<size_t>(c)] = v;
    }
}

}  // namespace engine
