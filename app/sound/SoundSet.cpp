/*
 * Runs the synthesis functions one after another on the calling thread and returns the filled set
 * once the last is done. The unqualified calls reach the free functions, which share their names
 * with the members.
 */
#include "app/sound/SoundSet.h"

namespace sound {

SoundSet SynthesizeAll() {
    SoundSet set;
    set.Btn_Clicked = Btn_Clicked();
    set.Btn_Hint = Btn_Hint();
    set.Btn_Lock = Btn_Lock();
    set.Card_Move = Card_Move();
    set.Card_Out_From_Stock = Card_Out_From_Stock();
    set.Card_Shuffle = Card_Shuffle();
    set.Card_Wrong = Card_Wrong();
    set.Card_Slide = Card_Slide();
    set.Card_Undo = Card_Undo();
    set.Lose = Lose();
    set.Popup = Popup();
    set.Win = Win();
    set.Popup_Close = Popup_Close();
    set.Popup_Open = Popup_Open();
    set.Piano_Notes = Piano_Notes();
    set.Music = Music();
    return set;
}

}  // namespace sound
