#pragma once
// The screens play their clips from the app-wide sound table; before it exists they stay silent.

#include "table/effects/Sounds.h"

inline void PlayScreenSound(Sounds::Clip Sounds::*clip) {
    if (Sounds* s = Sounds::Instance()) Sounds::Play(s->*clip);
}
