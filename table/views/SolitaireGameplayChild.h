#pragma once
// Base of the board's child views: finds its board among its parent objects on first use and
// keeps it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BoardHost;
class SolitaireGameplayController;

class SolitaireGameplayChild : public engine::Component {
public:
    // The board owning this view, or null when the view stands outside any board.
    SolitaireGameplayController* main();
    // The board's host, or the defaults when the view stands outside any board.
    BoardHost& host();

private:
    engine::Ref<SolitaireGameplayController> main_;
};
