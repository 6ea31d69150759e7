/*
 * Looks up a view's board on demand and reaches the host through it; a failed lookup is not
 * remembered, so the next call searches again.
 */
#include "table/views/SolitaireGameplayChild.h"

#include "engine/core/GameObject.h"
#include "table/board/SolitaireGameplayController.h"

SolitaireGameplayController* SolitaireGameplayChild::main() {
    if (!main_) main_ = GetComponentInParent<SolitaireGameplayController>();
    return main_.Get();
}

BoardHost& SolitaireGameplayChild::host() {
    SolitaireGameplayController* board = main();
    return board ? board->host() : BoardHost::Of(nullptr);
}
