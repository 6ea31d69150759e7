#pragma once
// The board's animation component: every card animation runs here, after the model has changed.
// Each operation carries the tiles from where they are drawn to their rest positions
// (SolitaireGameplayCardTileController::GetStaticPosition) and puts a tween that moves a card in
// that card's busy list (`actions`).
//
// For now every operation snaps the board (SolitaireGameplayController::UpdateView) and unlocks
// the screen's buttons where the finished animation will, so the game plays by snapping.

#include <functional>
#include <span>
#include <vector>

#include "table/model/SolitairePlayingData.h"
#include "table/views/SolitaireGameplayChild.h"

class SolitaireGameplayCardTileController;
class SolitaireGameplayPlayHolderTileController;

class SolitaireGameplayMoveAnimationFunction
    : public engine::Cloneable<SolitaireGameplayMoveAnimationFunction, SolitaireGameplayChild> {
public:
    using MoveInfo = SolitairePlayingData::MoveInfo;
    using Tiles = std::span<SolitaireGameplayCardTileController* const>;

    // Actions that end the hint on show; run by SolitaireGameplayController::StopHint.
    std::vector<std::function<void()>> StopHint;

    // The deal; unlocks the buttons at its end.
    void DistributeCard();
    // A tap or auto-complete move, a drop on a legal target, a drop carried back.
    void MoveTap(const MoveInfo& move);
    void MoveDragSuccess(const MoveInfo& move);
    void MoveDragFail(Tiles tiles);
    // An illegal tap: snap, then shake the tiles.
    void BlinkTapFail(Tiles tiles);
    // Undo of any move but a draw or recycle; unlocks the buttons.
    void UndoMoveTap(const MoveInfo& move);
    // Stock slides: a draw, the recycle of the waste, and their undos; each unlocks the buttons.
    void ReverseNewCard(const MoveInfo& move);
    void ReverseWithdrawal();
    void UndoReverseNewCard(const MoveInfo& move);
    void UndoReverseWithdrawal();
    // Single-card pieces of the operations above.
    void ShowCard(SolitaireGameplayCardTileController* tile);
    void HideCard(SolitaireGameplayCardTileController* tile);
    void ReverseCardShow(SolitaireGameplayCardTileController* tile);
    void ReverseCardHide(SolitaireGameplayCardTileController* tile);
    void ReverseCardMove(SolitaireGameplayCardTileController* tile);
    // Resnap after the board mirrored its piles.
    void SwitchHand();
    // Shows the hint moves; `onHintFinish` is accepted and not called.
    void Hint(std::span<const MoveInfo> HintMove, SolitaireGameplayController* board,
              std::function<void()> onHintFinish);
    // The reshuffle flights (the model and the tiles are already permuted) and their undo, which
    // unlocks the buttons.
    void Shuffle(const MoveInfo& move);
    void UndoShuffle(const MoveInfo& move);
    void ChangeTileDistance(SolitaireGameplayPlayHolderTileController* column);

private:
    void Snap();
    void Unlock();
};
