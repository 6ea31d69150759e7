// The short one-shot clips: UI, cards and popups.

#include <cmath>

#include "app/sound/SoundSet.h"
#include "app/sound/SynthKit.h"

namespace sound {

using namespace kit;

namespace {

// Loudness targets (see kit::Loudness): UI feedback sits a little under the card and result sounds.
constexpr float kUiLevel = 0.11f;
constexpr float kCardLevel = 0.13f;
constexpr float kToneLevel = 0.14f;
constexpr float kRingOut = 0.2f;  // tones still ring at the end of their clip: let them die away

Wave Silence(double seconds) { return Wave(Samples(seconds), 0.0f); }

float Bell(float t) { return std::pow(std::sin(kPi * t), 2.0f); }  // smooth rise and fall over 0..1

// A struck metal bar: inharmonic partials, the upper ones dying first.
void AddChime(Wave& out, int at, float hz, float amp, float decaySec) {
    const Partial bar[] = {{hz, amp, decaySec},
                           {hz * 2.76f, amp * 0.30f, decaySec * 0.35f},
                           {hz * 5.40f, amp * 0.10f, decaySec * 0.15f},
                           {hz * 0.5f, amp * 0.15f, decaySec * 1.2f}};
    AddPartials(out, at, static_cast<int>(out.size()) - at, bar);
}

// A mellow mallet tone: nearly harmonic, soft upper partials.
void AddMallet(Wave& out, int at, float hz, float amp, float decaySec) {
    const Partial tone[] = {{hz, amp, decaySec},
                            {hz * 1.003f, amp * 0.35f, decaySec * 1.3f},
                            {hz * 2.0f, amp * 0.22f, decaySec * 0.5f},
                            {hz * 3.0f, amp * 0.07f, decaySec * 0.25f},
                            {hz * 4.0f, amp * 0.04f, decaySec * 0.15f}};
    Wave note(out.size() - at, 0.0f);
    AddPartials(note, 0, static_cast<int>(note.size()), tone);
    FadeIn(note, Samples(0.004));
    for (size_t i = 0; i < note.size(); ++i) out[at + i] += note[i];
}

// A soft brassy tone for the fanfare: rich harmonics with a gentle attack.
void AddHorn(Wave& out, int at, int length, float hz, float amp, float decaySec) {
    Wave note(length, 0.0f);
    Partial tone[6];
    for (int n = 1; n <= 6; ++n) {
        tone[n - 1] = {hz * n, amp / std::pow(static_cast<float>(n), 1.3f), decaySec / (0.7f + 0.3f * n)};
    }
    AddPartials(note, 0, length, tone);
    FadeIn(note, Samples(0.018));
    FadeOut(note, Samples(0.060));
    for (int i = 0; i < length && at + i < static_cast<int>(out.size()); ++i) out[at + i] += note[i];
}

// A paper-on-felt snap: a short bright noise burst over a soft low knock.
void AddSnap(Wave& out, int at, float amp, uint32_t seed) {
    AddNoise(out, at, Samples(0.06), seed, amp, 2600.0f, 2000.0f, 0.8f,
             [](float t) { return std::min(1.0f, t * 30.0f) * std::exp(-t * 12.0f); });
    const Partial knock[] = {{170.0f, amp * 0.5f, 0.012f}, {390.0f, amp * 0.2f, 0.008f}};
    AddPartials(out, at, Samples(0.08), knock);
}

}  // namespace

engine::AudioClip Btn_Clicked() {
    auto s = Silence(0.07);
    const Partial click[] = {{1500.0f, 0.6f, 0.006f}, {3100.0f, 0.2f, 0.003f}, {700.0f, 0.3f, 0.010f}};
    AddPartials(s, 0, static_cast<int>(s.size()), click);
    AddNoise(s, 0, Samples(0.02), 11, 0.3f, 4000.0f, 3000.0f, 1.5f, [](float t) { return std::exp(-t * 10.0f); });
    return Finish("Btn_Clicked", std::move(s), kUiLevel);
}

engine::AudioClip Btn_Hint() {
    auto s = Silence(0.9);
    AddChime(s, 0, MidiHz(88), 0.5f, 0.30f);               // E6
    AddChime(s, Samples(0.09), MidiHz(95), 0.45f, 0.35f);  // B6
    return Finish("Btn_Hint", std::move(s), kUiLevel, kRingOut);
}

engine::AudioClip Btn_Lock() {
    auto s = Silence(0.1);
    AddTick(s, 0, 520.0f, 0.007f, 0.6f, 21);
    AddTick(s, Samples(0.04), 430.0f, 0.007f, 0.4f, 22);
    // Muffled: the lock is felt rather than heard.
    Biquad lp(Biquad::Kind::LowPass, 1800.0f, 0.7f);
    for (float& v : s) v = lp.Process(v);
    return Finish("Btn_Lock", std::move(s), kUiLevel);
}

engine::AudioClip Card_Move() {
    auto s = Silence(0.12);
    AddSnap(s, 0, 0.6f, 31);
    AddNoise(s, 0, Samples(0.015), 32, 0.12f, 7000.0f, 6000.0f, 0.9f, [](float t) { return 1.0f - t; });
    return Finish("Card_Move", std::move(s), kCardLevel);
}

engine::AudioClip Card_Out_From_Stock() {
    auto s = Silence(0.18);
    // The flick: a short rising swish, then the card lands.
    AddNoise(s, 0, Samples(0.09), 41, 0.5f, 1500.0f, 4500.0f, 1.2f, [](float t) { return Bell(t); });
    AddSnap(s, Samples(0.07), 0.35f, 42);
    return Finish("Card_Out_From_Stock", std::move(s), kCardLevel);
}

engine::AudioClip Card_Shuffle() {
    auto s = Silence(0.75);
    Noise jitter(51);
    // The riffle: many tiny clicks, densest in the middle, over a soft paper rustle.
    constexpr int kClicks = 56;
    for (int c = 0; c < kClicks; ++c) {
        const float pos = (c + 0.5f) / kClicks;
        const float when = 0.04f + 0.56f * pos + 0.004f * jitter.Next();
        const float amp = (0.5f + 0.5f * jitter.Uniform01()) * std::sqrt(std::sin(kPi * pos));
        const float hz = 2000.0f + 3000.0f * jitter.Uniform01();
        AddNoise(s, Samples(when), Samples(0.004), 100 + c, amp, hz, hz, 2.0f,
                 [](float t) { return std::exp(-t * 5.0f); });
    }
    AddNoise(s, Samples(0.03), Samples(0.6), 52, 0.12f, 2500.0f, 3500.0f, 0.6f, [](float t) { return Bell(t); });
    AddSnap(s, Samples(0.64), 0.5f, 53);  // the deck squares up
    return Finish("Card_Shuffle", std::move(s), kCardLevel);
}

engine::AudioClip Card_Wrong() {
    auto s = Silence(0.3);
    // Two tones a semitone apart beat against each other: a soft "no", felt more than heard.
    std::vector<Partial> buzz;
    for (float hz : {146.8f, 155.6f}) {
        for (int n = 1; n <= 4; ++n) buzz.push_back({hz * n, 0.5f / (n * n * 0.8f + 0.2f), 0.09f / (0.6f + 0.4f * n)});
    }
    AddPartials(s, 0, static_cast<int>(s.size()), buzz);
    FadeIn(s, Samples(0.006));
    return Finish("Card_Wrong", std::move(s), kCardLevel);
}

engine::AudioClip Card_Slide() {
    auto s = Silence(0.9);
    Noise vary(61);
    for (int k = 0; k < 7; ++k) {
        const int at = Samples(0.11 * k);
        const float amp = 0.4f + 0.1f * vary.Uniform01();
        AddNoise(s, at, Samples(0.10), 200 + k, amp, 5000.0f, 2500.0f, 0.9f,
                 [](float t) { return std::min(1.0f, t * 5.0f) * std::exp(-t * 3.0f); });
        AddSnap(s, at + Samples(0.085), 0.18f, 300 + k);
    }
    return Finish("Card_Slide", std::move(s), kCardLevel);
}

engine::AudioClip Card_Undo() {
    auto s = Silence(0.34);
    // A swish played backwards: it swells and stops short.
    AddNoise(s, 0, static_cast<int>(s.size()), 71, 0.6f, 1200.0f, 4000.0f, 1.0f, [](float t) {
        return t < 0.88f ? std::pow(t / 0.88f, 2.5f) : std::exp(-(t - 0.88f) * 40.0f);
    });
    return Finish("Card_Undo", std::move(s), kCardLevel);
}

engine::AudioClip Lose() {
    auto s = Silence(1.9);
    // E5 D5 C5 A4 over a low A: a gentle fall in A minor.
    const float notes[] = {76, 74, 72, 69};
    for (int k = 0; k < 4; ++k) AddMallet(s, Samples(0.22 * k), MidiHz(notes[k]), 0.4f, k < 3 ? 0.35f : 0.7f);
    AddMallet(s, Samples(0.66), MidiHz(57), 0.25f, 0.8f);
    return Finish("Lose", std::move(s), kToneLevel, kRingOut);
}

engine::AudioClip Popup() {
    auto s = Silence(1.0);
    // Sparkles climbing a C major arpeggio, over a rising glide and an airy shimmer.
    const float notes[] = {84, 88, 91, 96, 100, 103};
    for (int k = 0; k < 6; ++k) AddChime(s, Samples(0.045 * k), MidiHz(notes[k]), 0.22f, 0.25f);
    AddNoise(s, 0, Samples(0.5), 81, 0.08f, 6000.0f, 9000.0f, 1.5f, [](float t) { return Bell(t); });
    const int glide = Samples(0.35);
    double phase = 0.0;
    for (int i = 0; i < glide; ++i) {
        const float t = static_cast<float>(i) / glide;
        phase += 2.0 * 3.141592653589793 * (400.0 * std::pow(3.0, t)) / kRate;
        s[i] += 0.12f * Bell(t) * static_cast<float>(std::sin(phase));
    }
    return Finish("Popup", std::move(s), kToneLevel, kRingOut);
}

engine::AudioClip Win() {
    auto s = Silence(1.8);
    // G4 C5 E5 G5, then a held C major chord with the octave on top.
    const float run[] = {67, 72, 76, 79};
    for (int k = 0; k < 4; ++k) AddHorn(s, Samples(0.1 * k), Samples(0.16), MidiHz(run[k]), 0.30f, 0.5f);
    for (float m : {72.0f, 76.0f, 79.0f, 84.0f}) {
        AddHorn(s, Samples(0.42), static_cast<int>(s.size()) - Samples(0.42), MidiHz(m), 0.2f, 0.7f);
    }
    return Finish("Win", std::move(s), kToneLevel, kRingOut);
}

namespace {

engine::AudioClip Whoosh(const char* name, float fromHz, float toHz, uint32_t seed) {
    auto s = Silence(0.3);
    AddNoise(s, 0, static_cast<int>(s.size()), seed, 0.6f, fromHz, toHz, 1.4f, [](float t) { return Bell(t); });
    // A faint tone following the sweep gives the whoosh a body.
    const int n = static_cast<int>(s.size());
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / n;
        phase += 2.0 * 3.141592653589793 * (fromHz * 0.5 * std::pow(toHz / fromHz, t)) / kRate;
        s[i] += 0.06f * Bell(t) * static_cast<float>(std::sin(phase));
    }
    return Finish(name, std::move(s), kUiLevel);
}

}  // namespace

engine::AudioClip Popup_Close() { return Whoosh("Popup_Close", 2800.0f, 500.0f, 91); }
engine::AudioClip Popup_Open() { return Whoosh("Popup_Open", 500.0f, 2800.0f, 92); }

}  // namespace sound
