#pragma once
// The board's animation component. The board and its touch change the model first; each
// operation here then carries the affected tiles from where they are drawn to where the model
// now puts them (SolitaireGameplayCardTileController::GetStaticPosition).
//
// Every tween that moves a card goes into that card's busy list (`actions`), so the board is
// busy until it ends; flips and hint ghosts stay out of the lists. Speeds are lengths per second
// in this component's own space, so they follow the board's scale; a glide lasts its lead card's
// distance in the board's plane divided by the speed.

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "table/model/SolitairePlayingData.h"
#include "table/views/SolitaireGameplayChild.h"

class BoardContext;
class CardFailBlinkAnimation;
class ReverseHintBlinkController;
class SolitaireGameplayCardTileController;
class SolitaireGameplayPlayHolderTileController;
class TweenActionS;

class SolitaireGameplayMoveAnimationFunction
    : public engine::Cloneable<SolitaireGameplayMoveAnimationFunction, SolitaireGameplayChild> {
public:
    using MoveInfo = SolitairePlayingData::MoveInfo;
    using Tile = SolitaireGameplayCardTileController;
    using Tiles = std::span<Tile* const>;

    // --- Scene data: deal, moves, flip, stock ---
    float DistributeSpeed = 3600.0f;
    engine::AnimationCurve DistributeCurve;
    float MoveTapSpeed = 3200.0f; // taps, auto-complete and every undo
    engine::AnimationCurve MoveTapCurve;
    engine::Ref<CardFailBlinkAnimation> CardFailBlink;
    float MoveDragSuccessSpeed = 3000.0f;
    engine::AnimationCurve MoveDragSuccessCurve;
    float MoveDragFailSpeed = 2600.0f;
    engine::AnimationCurve MoveDragFailCurve;
    float ShowCardDuration = 0.15f; // the whole flip; each half takes half of it
    engine::AnimationCurve ShowCardCurve;
    float ReverseCardDuration = 0.2f; // every stock and waste slide
    engine::AnimationCurve ReverseCardCurve;

    // --- Scene data: hint and reshuffle ---
    engine::Ref<ReverseHintBlinkController> HintBlink;
    // Ends the hint on show (run by the board's StopHint); emptied by Hint.
    std::vector<std::function<void()>> StopHint;
    engine::AnimationCurve HintCurve;
    static constexpr float move_duration = 0.75f; // a ghost's glide
    engine::Vector2 ShuffleDelay{0.0f, 0.45f};     // least and greatest start delay, second phase
    engine::Vector2 ShuffleSpeed{1800.0f, 2600.0f}; // least and greatest flight speed
    engine::AnimationCurve ShuffleDelayCurve;
    engine::AnimationCurve ShuffleCurve;
    float ChangeTileDistanceDuration = 0.2f;
    engine::AnimationCurve ChangeTileDistanceCurve;

    // Uniform draw from [min, max]; tests may pin it.
    std::function<float(float, float)> RandomRange;

    // Curves default to a cubic ease-out (flip: the narrowing of a turning card).
    SolitaireGameplayMoveAnimationFunction();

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
    // Stock slides: a draw, the recycle of the waste, and their undos; each slide unlocks the
    // buttons when it ends.
    void ReverseNewCard(const MoveInfo& move);
    void ReverseWithdrawal();
    void UndoReverseNewCard(const MoveInfo& move);
    void UndoReverseWithdrawal();
    // The two-half flip; the side shown switches to the model's at the midpoint.
    void ShowCard(Tile* tile);
    // The tile's side snapped to the model at once.
    void HideCard(Tile* tile);
    void ReverseCardShow(Tile* tile);
    void ReverseCardHide(Tile* tile);
    void ReverseCardMove(Tile* tile);
    // Resnap after the board mirrored its piles.
    void SwitchHand();

    // Shows the hint moves as ghosts gliding to their targets one second apart, or wiggles the
    // stock when the only advice is to draw. `onHintFinish` is accepted and not called.
    void Hint(std::span<const MoveInfo> HintMove, BoardContext* board,
              std::function<void()> onHintFinish);
    // The reshuffle flights (the model and the tiles are already permuted): the face-up cards
    // gather at the stock, then every card flies to its new place.
    void Shuffle(const MoveInfo& move);
    // Every card of the undone reshuffle flies back at one speed; unlocks the buttons.
    void UndoShuffle(const MoveInfo& move);
    void ChangeTileDistance(SolitaireGameplayPlayHolderTileController* column);

private:
    struct GlideCard {
        engine::Ref<Tile> tile;
        engine::Vector3 from;
        engine::Vector3 to;
    };
    using Group = std::shared_ptr<std::vector<GlideCard>>;
    struct HintState;

    // One tween from 0 to 1 carrying every card of the group along its line; attached to the
    // lead card and in the busy list of each. `onStep` runs after each step with the value.
    TweenActionS* Glide(const Group& group, float duration, const engine::AnimationCurve& curve,
                        std::function<void(float)> onStep = {});
    // A do-nothing tween of `duration` on `holder`, in the busy list of every tile given.
    TweenActionS* Hold(Tile* holder, std::span<Tile* const> busy, float duration);
    static Group GroupToRest(std::span<Tile* const> tiles);
    // Cards of a pile (GetPlayableCardAll) as tiles, bottom first.
    std::vector<Tile*> TilesOf(const std::vector<SolitaireCardInfo*>& cards);
    Tile* TileOf(const SolitaireCardInfo* card);
    float WorldLength(float length) const;
    static float PlaneDistance(engine::Vector3 a, engine::Vector3 b);
    float Duration(const GlideCard& lead, float speed) const;
    float Random(float min, float max);
    void MoveGroup(const MoveInfo& move, bool tap);
    void Landing(const MoveInfo& move, Tile* lead);
    void ReverseSlide(Tile* tile, float duration, float threshold, std::function<void(Tile*)> atThreshold);
    void WasteSlides(int first, int last);
    // Stacks the cards in their current drawing order just above the stock while they fly.
    void StackFromStock(std::vector<Tile*> cards);
    void Snap();
    void Unlock();
    void LayerAll();
    void CheckDistance();
    // False while the board is being torn down: end steps then do nothing.
    bool Alive() const;
    static bool IsGhostMove(const MoveInfo& move);
    void RunHintStep(const MoveInfo& move, const std::shared_ptr<HintState>& state);
    void CancelHintSteps();
    // The reshuffle as a routine: the gathering, then the flights to the new places.
    engine::Routine ShuffleFlights(std::vector<engine::Ref<Tile>> cards, engine::Vector3 gather, engine::Vector2 speeds);
    engine::Routine GatherFlight(engine::Ref<Tile> card, engine::Vector3 gather, float duration, float delay);
    engine::Routine ShuffleFlight(Group group, engine::Ref<Tile> card, float duration, float delay);

    std::vector<engine::Coroutine> hintSteps_; // pending ghost and wiggle steps of the last hint
};
