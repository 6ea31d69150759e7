// Piano notes for the foundation chords.

#include <cmath>
#include <string>

#include "app/sound/SoundSet.h"
#include "app/sound/SynthKit.h"

namespace sound {

using namespace kit;

namespace {

// C major arpeggio from G3 up to E7 (MIDI numbers).
constexpr float kNotes[kPianoNoteCount] = {55, 60, 64, 67, 72, 76, 79, 84, 88, 91, 96, 100};

}  // namespace

engine::AudioClip PianoNote(int index) {
    const float midi = kNotes[index];
    const float f0 = MidiHz(midi);
    const float high = (midi - 55.0f) / 45.0f;  // 0 for the lowest note, 1 for the highest
    auto s = Wave(Samples(2.0 - 0.7 * high), 0.0f);

    // Stiff strings: partial n sits a little above n * f0, more so up the keyboard.
    const float stiffness = 0.0004f * std::pow(2.0f, (midi - 60.0f) / 24.0f);
    // Higher notes ring for less time; upper partials die faster than the fundamental.
    const float ring = 0.9f * std::pow(261.6f / f0, 0.45f);
    std::vector<Partial> partials;
    for (int n = 1; n <= 16; ++n) {
        const float hz = n * f0 * std::sqrt(1.0f + stiffness * n * n);
        if (hz > 9000.0f) break;
        // The hammer strikes about 1/7.5 along the string, which weakens partials near 7 and 8.
        const float strike = 0.3f + std::abs(std::sin(kPi * n / 7.5f));
        const float amp = strike * std::pow(static_cast<float>(n), -1.1f) * std::exp(-hz / 4500.0f);
        const float decay = ring / (1.0f + 0.45f * (n - 1) + hz / 3000.0f);
        // Each key has two strings: a prompt sound, and a slightly detuned, slower aftersound that
        // gives the tail its gentle beating.
        partials.push_back({hz, amp * 0.75f, decay});
        partials.push_back({hz * 1.0005f, amp * 0.25f, decay * 3.5f});
    }
    AddPartials(s, 0, static_cast<int>(s.size()), partials);
    FadeIn(s, Samples(0.0015));

    // Hammer felt on the string: a short low-passed knock.
    Noise noise(1000 + index);
    Biquad lp(Biquad::Kind::LowPass, std::min(4.0f * f0, 5000.0f), 0.7f);
    const int knock = Samples(0.03);
    for (int i = 0; i < knock; ++i) s[i] += 0.25f * std::exp(-i / (0.006f * kRate)) * lp.Process(noise.Next());

    // The damper comes down at the end.
    FadeOut(s, Samples(0.15));
    return Finish(std::to_string(index), std::move(s), 0.15f);
}

float PianoNoteHz(int index) { return MidiHz(kNotes[index]); }

std::vector<engine::AudioClip> Piano_Notes() {
    std::vector<engine::AudioClip> notes;
    notes.reserve(kPianoNoteCount);
    for (int i = 0; i < kPianoNoteCount; ++i) notes.push_back(PianoNote(i));
    return notes;
}

}  // namespace sound
