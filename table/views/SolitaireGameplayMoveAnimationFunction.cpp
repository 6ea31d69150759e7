#include "table/views/SolitaireGameplayMoveAnimationFunction.h"

#include "screens/GameplaySceneController.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/views/SolitaireGameplayCardTileController.h"
#include "toolkit/base/Locator.h"

void SolitaireGameplayMoveAnimationFunction::Snap() {
    if (SolitaireGameplayController* board = main()) board->UpdateView();
}

void SolitaireGameplayMoveAnimationFunction::Unlock() {
    if (GameplaySceneController* screen = CoreGame::Locator<GameplaySceneController>::Instance())
        screen->SetButtonInteract(true);
}

void SolitaireGameplayMoveAnimationFunction::DistributeCard() {
    Snap();
    Unlock();
}

void SolitaireGameplayMoveAnimationFunction::MoveTap(const MoveInfo&) { Snap(); }
void SolitaireGameplayMoveAnimationFunction::MoveDragSuccess(const MoveInfo&) { Snap(); }
void SolitaireGameplayMoveAnimationFunction::MoveDragFail(Tiles) { Snap(); }
void SolitaireGameplayMoveAnimationFunction::BlinkTapFail(Tiles) { Snap(); }

void SolitaireGameplayMoveAnimationFunction::UndoMoveTap(const MoveInfo&) {
    Snap();
    Unlock();
}

void SolitaireGameplayMoveAnimationFunction::ReverseNewCard(const MoveInfo&) {
    Snap();
    Unlock();
}

void SolitaireGameplayMoveAnimationFunction::ReverseWithdrawal() {
    Snap();
    Unlock();
}

void SolitaireGameplayMoveAnimationFunction::UndoReverseNewCard(const MoveInfo&) {
    Snap();
    Unlock();
}

void SolitaireGameplayMoveAnimationFunction::UndoReverseWithdrawal() {
    Snap();
    Unlock();
}

void SolitaireGameplayMoveAnimationFunction::ShowCard(SolitaireGameplayCardTileController* tile) {
    if (tile) tile->SetVisible(tile->isVisible());
}

void SolitaireGameplayMoveAnimationFunction::HideCard(SolitaireGameplayCardTileController* tile) {
    if (tile) tile->SetVisible(tile->isVisible());
}

void SolitaireGameplayMoveAnimationFunction::ReverseCardShow(SolitaireGameplayCardTileController*) {
    Snap();
    Unlock();
}

void SolitaireGameplayMoveAnimationFunction::ReverseCardHide(SolitaireGameplayCardTileController*) {
    Snap();
    Unlock();
}

void SolitaireGameplayMoveAnimationFunction::ReverseCardMove(SolitaireGameplayCardTileController*) {
    Snap();
    Unlock();
}

void SolitaireGameplayMoveAnimationFunction::SwitchHand() { Snap(); }

void SolitaireGameplayMoveAnimationFunction::Hint(std::span<const MoveInfo>, SolitaireGameplayController*,
                                                  std::function<void()>) {
    StopHint.clear();
    Unlock();
}

void SolitaireGameplayMoveAnimationFunction::Shuffle(const MoveInfo&) { Snap(); }

void SolitaireGameplayMoveAnimationFunction::UndoShuffle(const MoveInfo&) {
    Snap();
    Unlock();
}

void SolitaireGameplayMoveAnimationFunction::ChangeTileDistance(SolitaireGameplayPlayHolderTileController*) { Snap(); }
