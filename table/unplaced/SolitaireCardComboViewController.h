#pragma once
// The "COMBO" number label the board can pop up over the table: cloned from its template onto the
// gameplay screen's canvas; it stays until told to go.
// Nothing in the game uses it yet.

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "table/views/SolitaireGameplayChild.h"

class SolitaireCardComboViewController
    : public engine::Cloneable<SolitaireCardComboViewController, SolitaireGameplayChild> {
public:
    engine::Ref<engine::ui::Text> text;  // scene data

    // A new label, cloned from this one onto the screen's canvas at world (x, y), showing `index`;
    // null when the board's screen has no canvas.
    SolitaireCardComboViewController* Show(float x, float y, int index);
    void SetNumber(int value);
    void Destroy();
};
