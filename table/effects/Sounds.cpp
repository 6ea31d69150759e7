#include "table/effects/Sounds.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace {
constexpr int kHighestChord = 8;    // notes 8 and 9
constexpr int kAutoplayChords = 9;  // chords 0..8, then again from 0
constexpr float kNoteGap = 0.1f;
constexpr float kClimbPause = 4.0f;

using Clips = engine::Resources<engine::AudioClip>;

constexpr const char* kPianoFolder = "Audio/Piano";

struct Named {
    Sounds::Clip Sounds::*field;
    const char* resource;
};
// Load order after the first frame: what the first screens play comes first.
constexpr Named kClips[] = {
    {&Sounds::Btn_Clicked, "Audio/Sound/btn clicked"},
    {&Sounds::Popup_Open, "Audio/Sound/popup open"},
    {&Sounds::Popup_Close, "Audio/Sound/popup close"},
    {&Sounds::Card_Slide, "Audio/Sound/card slide"},
    {&Sounds::Card_Move, "Audio/Sound/card move"},
    {&Sounds::Card_Out_From_Stock, "Audio/Sound/card out from stock"},
    {&Sounds::Card_Wrong, "Audio/Sound/card wrong"},
    {&Sounds::Btn_Hint, "Audio/Sound/btn hint"},
    {&Sounds::Btn_Lock, "Audio/Sound/btn lock"},
    {&Sounds::Card_Undo, "Audio/Sound/card undo"},
    {&Sounds::Card_Shuffle, "Audio/Sound/card shuffle"},
    {&Sounds::Popup, "Audio/Sound/combo fusion"},
    {&Sounds::Lose, "Audio/Sound/combo show"},
    {&Sounds::Win, "Audio/Sound/combo run"},
};

const char* ResourceOf(Sounds::Clip Sounds::*field) {
    for (const Named& n : kClips)
        if (n.field == field) return n.resource;
    return "";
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
    if (*c && !(*c)->pcm.empty()) engine::Audio::PlayOneShot(*c);
}

const Sounds::Clip& Sounds::Ready(const Clip& field) {
    for (auto it = pendingClips_.begin(); it != pendingClips_.end(); ++it) {
        if (&(this->**it) != &field) continue;
        const auto f = *it;
        pendingClips_.erase(it);
        if (!(this->*f)) this->*f = Clips::Load(ResourceOf(f));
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
    const size_t next = notesMade_.size();
    if (next < noteNames_.size()) notesMade_.push_back(Clips::Load(noteNames_[next]));
    if (notesMade_.size() >= noteNames_.size()) FinishNotes();
}

void Sounds::FinishNotes() {
    if (!notesPending_) return;
    while (notesMade_.size() < noteNames_.size()) notesMade_.push_back(Clips::Load(noteNames_[notesMade_.size()]));
    notesPending_ = false;
    std::erase(notesMade_, nullptr);
    // Notes set meanwhile (by the scene data) stay.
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

void Sounds::Initialize() {
    if (_isInitalized) return;
    _isInitalized = true;
    gameObject().name = "- Sounds";
    for (const Named& n : kClips)
        if (!(this->*n.field) && Clips::Has(n.resource)) pendingClips_.push_back(n.field);
    InitializePiano();
}

void Sounds::InitializePiano() {
    // The piano notes are every clip of their folder, ordered by the name read as a number.
    noteNames_ = Clips::NamesIn(kPianoFolder);
    std::stable_sort(noteNames_.begin(), noteNames_.end(), [](const std::string& a, const std::string& b) {
        return NoteNumber(a.substr(a.rfind('/') + 1)) < NoteNumber(b.substr(b.rfind('/') + 1));
    });
    notesPending_ = Piano_Notes.empty() && !noteNames_.empty();
}
