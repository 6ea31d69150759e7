#pragma once
// The game's music: one loop for the whole run, under the music volume that the music setting
// turns up or down. It starts once the music is on, so a run with the music off makes none.

#include "engine/core/Component.h"

class TableMusic : public engine::Cloneable<TableMusic> {
public:
    void Update() override;

private:
    bool firstFrameDone_ = false;
};
