/*
 * Searches for the parent board on each call until one is found, and searches again once that
 * board has been destroyed.
 */
#include "table/views/SolitaireGameplayChild.h"

#include "engine/core/GameObject.h"
#include "table/views/BoardContext.h"

BoardContext* SolitaireGameplayChild::main() {
    if (!main_) main_ = dynamic_cast<engine::Component*>(GetComponentInParent<BoardContext>());
    return dynamic_cast<BoardContext*>(main_.Get());
}

BoardHost& SolitaireGameplayChild::host() {
    BoardContext* board = main();
    return board ? board->host() : BoardHost::Of(nullptr);
}
