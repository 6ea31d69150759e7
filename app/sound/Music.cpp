// The table's music loop.

#include <cmath>

#include "app/sound/SoundSet.h"
#include "app/sound/SynthKit.h"

namespace sound {

using namespace kit;

namespace {

constexpr double kBeat = 0.75;  // 80 beats a minute
constexpr int kBeatsPerChord = 4;
constexpr int kChords = 8;
constexpr double kChordSec = kBeat * kBeatsPerChord;
constexpr double kLoopSec = kChordSec * kChords;  // 24 s

struct Chord {
    float bass;
    float pad[4];
};

// Cmaj7 Am7 Fmaj7 G6 C Em7 Fmaj7 G7: the last chord leads back into the first.
constexpr Chord kProgression[kChords] = {
    {48, {55, 60, 64, 71}}, {45, {55, 60, 64, 69}}, {41, {53, 57, 60, 64}}, {43, {55, 59, 62, 64}},
    {48, {55, 60, 64, 67}}, {40, {52, 55, 59, 62}}, {41, {53, 57, 60, 64}}, {43, {53, 55, 59, 62}},
};

// Plucked melody on an eighth-note grid, one row a chord; 0 is a rest.
constexpr float kMelody[kChords][8] = {
    {76, 0, 79, 0, 84, 0, 83, 0}, {81, 0, 79, 0, 76, 0, 0, 0}, {77, 0, 76, 0, 72, 0, 74, 0},
    {74, 0, 71, 0, 67, 0, 0, 0},  {72, 0, 76, 0, 79, 0, 81, 79}, {76, 0, 0, 0, 74, 0, 71, 0},
    {72, 0, 76, 0, 81, 0, 79, 0}, {77, 0, 74, 0, 71, 0, 74, 0},
};

// Adds `note` to the loop at `at`; whatever runs past the end continues from the start, which is
// what makes the loop seamless.
void AddWrapped(Wave& loop, int at, const Wave& note) {
    const size_t size = loop.size();
    size_t pos = static_cast<size_t>(at) % size;
    for (float v : note) {
        loop[pos] += v;
        if (++pos == size) pos = 0;
    }
}

// Each voice is made in `voice`, one buffer reused for all, so the loop's synthesis does not take
// fresh memory for every note.
void AddPad(Wave& loop, Wave& voice, int at, const Chord& chord) {
    const int hold = Samples(kChordSec);
    const int release = Samples(1.6);
    voice.assign(hold + release, 0.0f);
    std::vector<Partial> partials;
    for (float m : chord.pad) {
        const float hz = MidiHz(m);
        // Two voices a few cents apart per note: a slow chorus instead of a static organ.
        for (float detune : {0.9983f, 1.0017f}) {
            partials.push_back({hz * detune, 0.07f, 0.0f});
            partials.push_back({2.0f * hz * detune, 0.025f, 0.0f});
        }
    }
    AddPartials(voice, 0, static_cast<int>(voice.size()), partials);
    FadeIn(voice, Samples(1.2));
    FadeOut(voice, release * 2);  // fades across the next chord's swell
    AddWrapped(loop, at, voice);
}

void AddBass(Wave& loop, Wave& note, int at, float midi, float amp) {
    const float hz = MidiHz(midi);
    note.assign(Samples(kChordSec), 0.0f);
    const Partial partials[] = {{hz, amp, 1.4f}, {2.0f * hz, amp * 0.45f, 0.7f}, {3.0f * hz, amp * 0.12f, 0.35f}};
    AddPartials(note, 0, static_cast<int>(note.size()), partials);
    FadeIn(note, Samples(0.02));
    FadeOut(note, Samples(0.3));
    AddWrapped(loop, at, note);
}

void AddPluck(Wave& loop, Wave& note, int at, float midi) {
    const float hz = MidiHz(midi);
    note.assign(Samples(1.3), 0.0f);
    Partial partials[6];
    for (int n = 1; n <= 6; ++n) {
        partials[n - 1] = {hz * n, 0.2f / std::pow(static_cast<float>(n), 1.6f), 0.55f / std::pow(static_cast<float>(n), 0.9f)};
    }
    AddPartials(note, 0, static_cast<int>(note.size()), partials);
    FadeIn(note, Samples(0.004));
    FadeOut(note, Samples(0.2));
    AddWrapped(loop, at, note);
}

}  // namespace

engine::AudioClip Music() {
    Wave loop(Samples(kLoopSec), 0.0f);
    Wave voice;
    for (int c = 0; c < kChords; ++c) {
        const int chordAt = Samples(c * kChordSec);
        AddPad(loop, voice, chordAt, kProgression[c]);
        AddBass(loop, voice, chordAt, kProgression[c].bass, 0.16f);
        AddBass(loop, voice, chordAt + Samples(2 * kBeat), kProgression[c].bass + 12.0f, 0.06f);
        for (int e = 0; e < 8; ++e) {
            if (kMelody[c][e] > 0) AddPluck(loop, voice, chordAt + Samples(e * kBeat / 2), kMelody[c][e]);
        }
    }
    // Quiet background: well under the effects, and never near clipping.
    const float loud = Loudness(loop);
    const float peak = Peak(loop);
    const float gain = std::min(0.08f / loud, 0.6f / peak);
    for (float& v : loop) v *= gain;
    return engine::AudioClip::FromFloat("Music", kRate, loop);
}

}  // namespace sound
