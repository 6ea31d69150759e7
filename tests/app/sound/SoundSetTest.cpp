#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "app/sound/SoundSet.h"

namespace {

// Built once: every test reads the same set.
const sound::SoundSet& Set() {
    static const sound::SoundSet set = sound::SynthesizeAll();
    return set;
}

std::vector<const engine::AudioClip*> OneShots() {
    const sound::SoundSet& s = Set();
    std::vector<const engine::AudioClip*> clips = {
        &s.Btn_Clicked, &s.Btn_Hint, &s.Btn_Lock,  &s.Card_Move,   &s.Card_Out_From_Stock,
        &s.Card_Shuffle, &s.Card_Wrong, &s.Card_Slide, &s.Card_Undo, &s.Lose,
        &s.Popup,        &s.Win,        &s.Popup_Close, &s.Popup_Open};
    for (const engine::AudioClip& n : s.Piano_Notes) clips.push_back(&n);
    return clips;
}

float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

// RMS of the loudest 30 ms: how loud a clip sounds at its peak moment.
double LoudestRms(const std::vector<float>& s) {
    const size_t window = std::min<size_t>(1323, s.size());
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
        sum += double(s[i]) * s[i];
        if (i >= window) sum -= double(s[i - window]) * s[i - window];
        best = std::max(best, sum);
    }
    return std::sqrt(best / double(window));
}

double Mean(const std::vector<float>& s) { return std::accumulate(s.begin(), s.end(), 0.0) / s.size(); }

double Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

// Fundamental by autocorrelation over the first 0.3 s, searched between 80 Hz and 4 kHz and refined
// by parabolic interpolation. The strongest peak may sit at a multiple of the period, so the
// shortest lag whose correlation comes close to the best one wins.
double Pitch(const engine::AudioClip& clip) {
    const std::vector<float> s = clip.Floats();
    const int n = std::min<int>(static_cast<int>(s.size()), clip.sampleRate * 3 / 10);
    const int minLag = clip.sampleRate / 4000, maxLag = clip.sampleRate / 80;
    std::vector<double> r(maxLag + 2, 0.0);
    for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
        for (int i = 0; i + lag < n; ++i) r[lag] += double(s[i]) * s[i + lag];
        r[lag] /= (n - lag);
    }
    double best = 0.0;
    for (int lag = minLag; lag <= maxLag; ++lag) best = std::max(best, r[lag]);
    for (int lag = minLag; lag <= maxLag; ++lag) {
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            const double denom = r[lag - 1] - 2 * r[lag] + r[lag + 1];
            const double shift = denom != 0.0 ? 0.5 * (r[lag - 1] - r[lag + 1]) / denom : 0.0;
            return clip.sampleRate / (lag + shift);
        }
    }
    return 0.0;
}

TEST(SoundSet, EveryOneShotIsShortCleanAndSafe) {
    for (const engine::AudioClip* c : OneShots()) {
        SCOPED_TRACE(c->name);
        ASSERT_FALSE(c->pcm.empty());
        EXPECT_EQ(c->sampleRate, 44100);
        EXPECT_LE(c->Length(), 2.5f);
        const std::vector<float> s = c->Floats();
        const float peak = Peak(s);
        EXPECT_LE(peak, 0.9f);
        // Loudness is matched: none stands out or gets lost beside the others.
        EXPECT_GT(LoudestRms(s), 0.07);
        EXPECT_LT(LoudestRms(s), 0.2);
        EXPECT_LT(std::abs(Mean(s)), 2e-3);
        // Edges start and end at silence, so no click when the clip starts or is cut off.
        EXPECT_LT(std::abs(s.front()), 1e-3f);
        EXPECT_LT(std::abs(s.back()), 1e-3f);
        EXPECT_LT(Rms(s, 0, 11), 0.02);
        EXPECT_LT(Rms(s, s.size() - 22, s.size()), 0.02);
    }
}

TEST(SoundSet, ClipsAreNamedAfterTheirFieldAndPianoNotesByIndex) {
    EXPECT_EQ(Set().Btn_Clicked.name, "Btn_Clicked");
    EXPECT_EQ(Set().Card_Out_From_Stock.name, "Card_Out_From_Stock");
    EXPECT_EQ(Set().Popup_Open.name, "Popup_Open");
    for (size_t i = 0; i < Set().Piano_Notes.size(); ++i) EXPECT_EQ(Set().Piano_Notes[i].name, std::to_string(i));
}

TEST(SoundSet, MusicIsLongQuietAndLoopsWithoutAClick) {
    const engine::AudioClip& m = Set().Music;
    EXPECT_GE(m.Length(), 16.0f);
    EXPECT_LE(m.Length(), 30.0f);
    const std::vector<float> s = m.Floats();
    EXPECT_LE(Peak(s), 0.9f);
    EXPECT_LT(std::abs(Mean(s)), 2e-3);
    EXPECT_GT(Rms(s, 0, s.size()), 0.02);
    // Across the join the waveform moves no more than it does between ordinary neighbours, and its
    // slope carries on.
    float maxStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
    const float joinStep = s.front() - s.back();
    EXPECT_LE(std::abs(joinStep), maxStep);
    const float slopeBefore = s[s.size() - 1] - s[s.size() - 2];
    EXPECT_NEAR(joinStep, slopeBefore, 0.25f * maxStep);
}

TEST(SoundSet, PianoNotesRiseByConsonantSteps) {
    const auto& notes = Set().Piano_Notes;
    ASSERT_GE(notes.size(), 10u);  // chords reach notes 8 and 9
    // Simple ratios heard as pleasant when two notes sound together.
    const double consonant[] = {2.0, 3.0 / 2, 4.0 / 3, 5.0 / 4, 6.0 / 5, 5.0 / 3, 8.0 / 5};
    double previous = 0.0;
    for (size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE("note " + std::to_string(i));
        const double hz = Pitch(notes[i]);
        // The measured pitch is the one the note was built on (within a quarter of a semitone).
        EXPECT_NEAR(std::log2(hz / sound::PianoNoteHz(static_cast<int>(i))) * 12.0, 0.0, 0.25);
        if (i > 0) {
            ASSERT_GT(hz, previous);
            const double ratio = hz / previous;
            double nearest = 100.0;
            for (double c : consonant) nearest = std::min(nearest, std::abs(std::log2(ratio / c)) * 1200.0);
            EXPECT_LT(nearest, 25.0) << "ratio " << ratio << " is not a consonant interval";
        }
        previous = hz;
    }
}

TEST(SoundSet, PianoNotesRingThenDecay) {
    for (const engine::AudioClip& n : Set().Piano_Notes) {
        SCOPED_TRACE(n.name);
        EXPECT_GE(n.Length(), 1.2f);
        EXPECT_LE(n.Length(), 2.0f);
        const std::vector<float> s = n.Floats();
        const size_t tenth = s.size() / 10;
        EXPECT_GT(Rms(s, 0, tenth), 4.0 * Rms(s, 8 * tenth, 9 * tenth));
    }
}

TEST(SoundSet, SynthesisIsDeterministic) {
    const sound::SoundSet again = sound::SynthesizeAll();
    EXPECT_EQ(again.Card_Shuffle.pcm, Set().Card_Shuffle.pcm);
    EXPECT_EQ(again.Card_Slide.pcm, Set().Card_Slide.pcm);
    EXPECT_EQ(again.Music.pcm, Set().Music.pcm);
    ASSERT_EQ(again.Piano_Notes.size(), Set().Piano_Notes.size());
    for (size_t i = 0; i < again.Piano_Notes.size(); ++i) {
        EXPECT_EQ(again.Piano_Notes[i].pcm, Set().Piano_Notes[i].pcm);
    }
}

}  // namespace
