#pragma once

// Every sound of the game, synthesised in memory at start-up: no recorded or downloaded audio.
// Clips are mono, 44.1 kHz, peak at most 0.85, with faded edges and matched loudness.

#include <vector>

#include "engine/audio/AudioClip.h"

namespace sound {

struct SoundSet {
    engine::AudioClip Btn_Clicked;          // soft UI click
    engine::AudioClip Btn_Hint;             // gentle two-note chime
    engine::AudioClip Btn_Lock;             // muted double tick: the button is locked
    engine::AudioClip Card_Move;            // card placed: papery snap
    engine::AudioClip Card_Out_From_Stock;  // card flicked off the stock
    engine::AudioClip Card_Shuffle;         // riffle of tiny clicks
    engine::AudioClip Card_Wrong;           // low soft buzz
    engine::AudioClip Card_Slide;           // deal: a quick series of slides
    engine::AudioClip Card_Undo;            // reversed swish
    engine::AudioClip Lose;                 // descending minor phrase
    engine::AudioClip Popup;                // sparkly rising shimmer
    engine::AudioClip Win;                  // short major fanfare
    engine::AudioClip Popup_Close;          // falling whoosh
    engine::AudioClip Popup_Open;           // rising whoosh
    std::vector<engine::AudioClip> Piano_Notes;  // low to high, named "0", "1", ...
    engine::AudioClip Music;                // table music; loops seamlessly
};

SoundSet SynthesizeAll();

engine::AudioClip Btn_Clicked();
engine::AudioClip Btn_Hint();
engine::AudioClip Btn_Lock();
engine::AudioClip Card_Move();
engine::AudioClip Card_Out_From_Stock();
engine::AudioClip Card_Shuffle();
engine::AudioClip Card_Wrong();
engine::AudioClip Card_Slide();
engine::AudioClip Card_Undo();
engine::AudioClip Lose();
engine::AudioClip Popup();
engine::AudioClip Win();
engine::AudioClip Popup_Close();
engine::AudioClip Popup_Open();

// Notes of a rising C major arpeggio from G3: any two neighbours form a third or a fourth, so the
// two-note chords played on moves to a foundation always sound well.
inline constexpr int kPianoNoteCount = 12;
std::vector<engine::AudioClip> Piano_Notes();
engine::AudioClip PianoNote(int index);  // note `index` of Piano_Notes, 0 <= index < kPianoNoteCount
float PianoNoteHz(int index);  // the fundamental of note `index`

// About 24 s of calm music (eight slow chords of pads, bass and a plucked melody). The last sample
// runs on into the first, so it loops without a click.
engine::AudioClip Music();

}  // namespace sound
