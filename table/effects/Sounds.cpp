#include "table/effects/Sounds.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/sound/SoundSet.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"

namespace {
constexpr int kHighestChord = 8;    // notes 8 and 9
constexpr int kAutoplayChords = 9;  // chords 0..8, then again from 0
constexpr float kNoteGap = 0.1f;
constexpr float kClimbPause = 4.0f;

Sounds::Clip Share(const engine::AudioClip& c) { return std::make_shared<const engine::AudioClip>(c); }

void FillIfEmpty(Sounds::Clip& field, const engine::AudioClip& c) {
    if (!field) field = Share(c);
}

// A note's name read as a number; names that are not numbers sort last, in their given order.
int NoteNumber(const std::string& name) {
    int n = 0;
    const auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc{} && ptr == name.data() + name.size() ? n : INT32_MAX;
}
}  // namespace

void Sounds::Start() { engine::DontDestroyOnLoad(&gameObject()); }

void Sounds::Play(const Clip& clip) {
    if (clip && !clip->samples.empty()) engine::Audio::PlayOneShot(clip);
}

void Sounds::PlayPianoChord(bool autoplayRunning) {
    const int k = std::clamp(_CountChordIndex, 0, kHighestChord);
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
    // A short note list plays what it has rather than reading past its end (checked again after
    // the wait: the table may have been refilled meanwhile).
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

void Sounds::FillEmpty(const sound::SoundSet& set) {
    FillIfEmpty(Btn_Clicked, set.Btn_Clicked);
    FillIfEmpty(Btn_Hint, set.Btn_Hint);
    FillIfEmpty(Btn_Lock, set.Btn_Lock);
    FillIfEmpty(Card_Move, set.Card_Move);
    FillIfEmpty(Card_Out_From_Stock, set.Card_Out_From_Stock);
    FillIfEmpty(Card_Shuffle, set.Card_Shuffle);
    FillIfEmpty(Card_Wrong, set.Card_Wrong);
    FillIfEmpty(Card_Slide, set.Card_Slide);
    FillIfEmpty(Card_Undo, set.Card_Undo);
    FillIfEmpty(Lose, set.Lose);
    FillIfEmpty(Popup, set.Popup);
    FillIfEmpty(Win, set.Win);
    FillIfEmpty(Popup_Close, set.Popup_Close);
    FillIfEmpty(Popup_Open, set.Popup_Open);
    if (Piano_Notes.empty()) {
        std::vector<const engine::AudioClip*> notes;
        for (const auto& c : set.Piano_Notes) notes.push_back(&c);
        std::stable_sort(notes.begin(), notes.end(), [](const engine::AudioClip* a, const engine::AudioClip* b) {
            return NoteNumber(a->name) < NoteNumber(b->name);
        });
        for (const auto* c : notes) Piano_Notes.push_back(Share(*c));
    }
}

void Sounds::Initialize() {
    if (_isInitalized) return;
    _isInitalized = true;
    gameObject().name = "- Sounds";
    FillEmpty(sound::SynthesizeAll());
}
