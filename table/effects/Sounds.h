#pragma once
// The app-wide table of sound clips and the rising piano chords of moves to a foundation.
// Callers read a clip field and play it with Sounds::Play (fire and forget, sound volume).

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"
#include "toolkit/base/Singleton.h"

class Sounds : public engine::Cloneable<Sounds, Singleton<Sounds>> {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    Clip Btn_Clicked;
    Clip Btn_Hint;
    Clip Btn_Lock;
    Clip Card_Move;
    Clip Card_Out_From_Stock;
    Clip Card_Shuffle;
    Clip Card_Wrong;
    Clip Card_Slide;
    Clip Card_Undo;
    Clip Lose;
    Clip Popup;
    Clip Win;
    Clip Popup_Close;
    Clip Popup_Open;
    std::vector<Clip> Piano_Notes;  // low to high; the top chord wants ten
    bool _isInitalized = false;
    int _CountChordIndex = 0;  // the next chord's position

    // Keeps one table for the whole run.
    void Start() override;
    // From the second frame on, synthesises one clip (or piano note) that Initialize left.
    void Update() override;

    // Plays the next chord: two neighbouring notes 0.1 s apart. Outside auto-complete a pause of
    // 4 s starts the climb again; during auto-complete the tenth chord is chord 0.
    void PlayPianoChord(bool autoplayRunning);
    void ResetPianoChord();

    // Once only: names the object "- Sounds" and queues every empty clip for loading by its
    // resource name ("Audio/Sound/btn clicked", ...), and the piano notes, when there are none, from
    // the folder "Audio/Piano". Nothing is loaded before the first frame is drawn; then one clip a
    // frame, and a clip played or a chord asked for before its turn is loaded at once.
    void Initialize();
    // Queues the piano notes: every clip of "Audio/Piano", ordered by its name read as a number.
    void InitializePiano();
    // True once nothing queued by Initialize is left to load.
    bool IsSynthesized() const { return pendingClips_.empty() && !notesPending_; }

    // Plays a clip once under the sound volume; an empty clip plays nothing. An empty field of the
    // table still queued for synthesis is synthesised first.
    static void Play(const Clip& clip);

private:
    engine::Routine Chord(int k);
    engine::Routine ResetCountdown();
    void StopCountdown();
    // Synthesises a queued field now when `field` is one; returns `field`.
    const Clip& Ready(const Clip& field);
    void SynthesizeNext();
    void FinishNotes();

    engine::Coroutine countdown_;
    std::vector<Clip Sounds::*> pendingClips_;  // in the order they are made
    bool notesPending_ = false;
    std::vector<std::string> noteNames_;  // the piano folder's clips, low to high
    std::vector<Clip> notesMade_;  // low to high, published once all are made
    bool firstUpdateDone_ = false;
};
