#include "table/effects/Sounds.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"

namespace {
constexpr int kHighestChord = 8;      // notes 8 and 9
constexpr int kAutoplayChords = 9;    // chords 0..8, then again from 0
constexpr float kNoteGap = 0.1f;
constexpr float kClimbPause = 4.0f;
} // namespace

void Sounds::Start() {
    engine::DontDestroyOnLoad(&gameObject());
}

void Sounds::Play(const Clip& clip) {
    if (clip && !clip->samples.empty()) engine::Audio::PlayOneShot(clip);
}

void Sounds::PlayPianoChord(bool autoplayRunning) {
    int k = std::min(_CountChordIndex, kHighestChord);
    StartCoroutine(Chord(k));
    ++_CountChordIndex;
    if (autoplayRunning) {
        if (_CountChordIndex >= kAutoplayChords) {
            _CountChordIndex = 0;
            StopCountdown();
        }
    } else {
        StopCountdown();
        countdown_ = StartCoroutine(ResetCountdown());
    }
}

void Sounds::ResetPianoChord() {
    _CountChordIndex = 0;
    StopCountdown();
}

void Sounds::StopCountdown() {
    if (countdown_) StopCoroutine(countdown_);
    countdown_ = {};
}

engine::Routine Sounds::Chord(int k) {
    // A short note list plays what it has rather than failing.
    if (k < static_cast<int>(Piano_Notes.size())) Play(Piano_Notes[static_cast<size_t>(k)]);
    co_await engine::Seconds{kNoteGap};
    if (k + 1 < static_cast<int>(Piano_Notes.size())) Play(Piano_Notes[static_cast<size_t>(k + 1)]);
    co_await engine::Seconds{kNoteGap};
}

engine::Routine Sounds::ResetCountdown() {
    co_await engine::Seconds{kClimbPause};
    _CountChordIndex = 0;
    countdown_ = {};
}
