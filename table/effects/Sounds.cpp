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

struct Maker {
    Sounds::Clip Sounds::*field;
    engine::AudioClip (*make)();
};
// Synthesis order after the first frame: what the first screens play comes first.
constexpr Maker kMakers[] = {
    {&Sounds::Btn_Clicked, &sound::Btn_Clicked},
    {&Sounds::Popup_Open, &sound::Popup_Open},
    {&Sounds::Popup_Close, &sound::Popup_Close},
    {&Sounds::Card_Slide, &sound::Card_Slide},
    {&Sounds::Card_Move, &sound::Card_Move},
    {&Sounds::Card_Out_From_Stock, &sound::Card_Out_From_Stock},
    {&Sounds::Card_Wrong, &sound::Card_Wrong},
    {&Sounds::Btn_Hint, &sound::Btn_Hint},
    {&Sounds::Btn_Lock, &sound::Btn_Lock},
    {&Sounds::Card_Undo, &sound::Card_Undo},
    {&Sounds::Card_Shuffle, &sound::Card_Shuffle},
    {&Sounds::Popup, &sound::Popup},
    {&Sounds::Lose, &sound::Lose},
    {&Sounds::Win, &sound::Win},
};

engine::AudioClip (*MakerOf(Sounds::Clip Sounds::*field))() {
    for (const Maker& m : kMakers)
        if (m.field == field) return m.make;
    return nullptr;
}

// A note's name read as a number; names that are not numbers sort last, in their given order.
int NoteNumber(const std::string& name) {
    int n = 0;
    const auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc{} && ptr == name.data() + name.size() ? n : INT32_MAX;
}
}  // namespace

void Sounds::Start() { engine::DontDestroyOnLoad(&gameObject()); }

void Sounds::Update() {
    // The first frame is drawn without waiting for any sound.
    if (!firstUpdateDone_) {
        firstUpdateDone_ = true;
        return;
    }
    SynthesizeNext();
}

void Sounds::Play(const Clip& clip) {
    const Clip* c = &clip;
    if (!clip)
        if (Sounds* table = Instance()) c = &table->Ready(clip);
    if (*c && !(*c)->samples.empty()) engine::Audio::PlayOneShot(*c);
}

const Sounds::Clip& Sounds::Ready(const Clip& field) {
    for (auto it = pendingClips_.begin(); it != pendingClips_.end(); ++it) {
        if (&(this->**it) != &field) continue;
        const auto f = *it;
        pendingClips_.erase(it);
        if (!(this->*f)) this->*f = Share(MakerOf(f)());
        break;
    }
    return field;
}

void Sounds::SynthesizeNext() {
    if (!pendingClips_.empty()) {
        Ready(this->*pendingClips_.front());
        return;
    }
    if (!notesPending_) return;
    const int next = static_cast<int>(notesMade_.size());
    notesMade_.push_back(Share(sound::PianoNote(next)));
    if (next + 1 == sound::kPianoNoteCount) FinishNotes();
}

void Sounds::FinishNotes() {
    if (!notesPending_) return;
    while (static_cast<int>(notesMade_.size()) < sound::kPianoNoteCount)
        notesMade_.push_back(Share(sound::PianoNote(static_cast<int>(notesMade_.size()))));
    notesPending_ = false;
    // Notes set meanwhile (by the scene data or FillEmpty) stay.
    if (Piano_Notes.empty()) Piano_Notes = std::move(notesMade_);
    notesMade_.clear();
}

void Sounds::PlayPianoChord(bool autoplayRunning) {
    FinishNotes();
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
    for (const Maker& m : kMakers)
        if (!(this->*m.field)) pendingClips_.push_back(m.field);
    notesPending_ = Piano_Notes.empty();
}
