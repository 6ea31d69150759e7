#pragma once
// Base of the board's child views: finds its board among its parent objects on first use and
// keeps it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BoardContext;
class BoardHost;

class SolitaireGameplayChild : public engine::Component {
public:
    // The board owning this view, or null when the view stands outside any board.
    BoardContext* main();
    // The board's host, or the defaults when the view stands outside any board.
    BoardHost& host();

private:
    // The board as a component, so a destroyed board reads as none.
    engine::Ref<engine::Component> main_;
};
