/*
 * Turns a set of stock transforms together by copying this object's rotation onto them in
 * LateUpdate. The set is gathered once, in StartAnim, and does not follow later changes to the
 * pile; StopAnim resets and empties it.
 */
#include "table/views/ReverseHintBlinkController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "table/model/SolitaireHolderInfo.h"
#include "table/views/BoardContext.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayHolderController.h"
#include "table/views/SolitaireGameplayReverseHolderController.h"

void ReverseHintBlinkController::StartAnim() {
    BlinksTransform.clear();
    BoardContext* board = main();
    SolitaireGameplayReverseHolderController* stock =
        board && board->Holder ? board->Holder->ReverseHolder.Get() : nullptr;
    if (stock) {
        if (stock->Image) BlinksTransform.emplace_back(&stock->Image->transform());
        // Gathers the cards after RHolderIndex: with an index of 4 and 7 cards, those at 5 and 6;
        // with -1, the whole pile.
        if (const SolitaireHolderInfo* pile = stock->info; pile && board->CardController)
            for (int i = pile->RHolderIndex + 1; i < pile->Count(); ++i)
                if (auto* tile = board->CardController->TileOf(pile->Cards[static_cast<size_t>(i)]))
                    BlinksTransform.emplace_back(&tile->transform());
    }
    gameObject().SetActive(true);
}

void ReverseHintBlinkController::StopAnim() {
    if (!gameObject().activeSelf() || BlinksTransform.empty()) return;
    // Rotations are reset before the list is cleared, as it is the only record of what was turned.
    for (const auto& t : BlinksTransform)
        if (t) t->localEulerAngles = {};
    BlinksTransform.clear();
    gameObject().SetActive(false);
}

void ReverseHintBlinkController::LateUpdate() {
    const engine::Vector3 angles = transform().localEulerAngles;
    for (const auto& t : BlinksTransform)
        if (t) t->localEulerAngles = angles;
}
