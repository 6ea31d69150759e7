/*
 * Turns model moves into tweens on the card tiles. The model has to be changed before a move
 * method is called: flights start where the transforms are and end where GetStaticPosition now
 * puts the card. Glide and Hold list their tween in the tiles' actions, which is what makes the
 * board busy. Closing work hangs on the tween: onFinish for a flight that arrived, onDestroy for
 * one that may also be cut short. Listeners and coroutines run later, so they hold Refs and check
 * them again, and those that lay out the whole board also ask Alive.
 */
#include "table/views/SolitaireGameplayMoveAnimationFunction.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "table/effects/SfxSolitaireManager.h"
#include "table/effects/Sounds.h"
#include "table/model/SolitaireCardInfo.h"
#include "table/views/BoardContext.h"
#include "table/views/CardFailBlinkAnimation.h"
#include "table/views/ReverseHintBlinkController.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayCardTileController.h"
#include "table/views/SolitaireGameplayHolderController.h"
#include "table/views/SolitaireGameplayPlayHolderController.h"
#include "table/views/SolitaireGameplayResultHolderController.h"
#include "table/views/SolitaireGameplayReverseHolderController.h"
#include "toolkit/FrequencyArray.h"
#include "toolkit/base/FuncGORoutines.h"
#include "toolkit/base/TweenActionS.h"

using engine::AnimationCurve;
using engine::Vector3;
using Kind = SolitaireHolderInfo::Type;
using Tile = SolitaireGameplayCardTileController;

namespace {

// The deal's rhythm: each card leaves a fraction of the previous card's flight after it, with a
// short breath between rows, and a face-up card turns just after it lands.
constexpr float kDealDurationScale = 0.625f;
constexpr float kDealNextCardFactor = 0.3375f;
constexpr float kDealRowGap = 0.031875f;
constexpr float kDealFlipDelay = 0.0375f;
constexpr float kGhostStep = 1.0f;       // between two ghosts
constexpr float kGhostFadePause = 0.5f;  // invisible tail of a ghost
constexpr float kGatherStep = 0.15f;     // between two gathering waste cards
constexpr float kUndoShuffleSpeedup = 1.4f;

// 1 - (1 - t)^3: fast off the mark, settling softly.
AnimationCurve OutCubic() { return AnimationCurve{{0.0f, 0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}; }
// 1 - cos(t * pi / 2): the narrowing of a card turning about its vertical axis.
AnimationCurve TurnNarrowing() {
    // The slope pi / 2 at the second key is the derivative of 1 - cos(t * pi / 2) at t = 1, and
    // the slope 0 at the first key is the one at t = 0.
    return AnimationCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, engine::kPi * 0.5f, 0.0f}};
}

template <class View>
View* ViewAt(const std::vector<engine::Ref<View>>& views, int index) {
    return index >= 0 && index < static_cast<int>(views.size()) ? views[static_cast<size_t>(index)].Get() : nullptr;
}

// Takes the narrowed share of the width: 0 is the full card, 1 is edge-on. The whole local scale
// is written, so any other scale set on a tile is lost at its first flip.
void SetFlipScale(const engine::Ref<Tile>& tile, float narrowed) {
    if (Tile* t = tile.Get()) t->transform().localScale = {1.0f - engine::Clamp01(narrowed), 1.0f, 1.0f};
}

// Asks the model when called and not when the flip began, so a card whose state changed in
// mid-flip still ends on the right side.
void ShowModelSide(const engine::Ref<Tile>& tile) {
    if (Tile* t = tile.Get()) t->SetVisible(t->isVisible());
}

SfxSolitaireManager::SFX FoundationEffect(SolitaireCardInfo::Type suit) {
    switch (suit) {
    case SolitaireCardInfo::Type::Heart: return SfxSolitaireManager::SFX::Correct_Heart;
    case SolitaireCardInfo::Type::Clover: return SfxSolitaireManager::SFX::Correct_Club;
    case SolitaireCardInfo::Type::Tile: return SfxSolitaireManager::SFX::Correct_Diamond;
    case SolitaireCardInfo::Type::Pike: return SfxSolitaireManager::SFX::Correct_Spade;
    }
    return SfxSolitaireManager::SFX::Card_Move;
}

} // namespace

// Shared by the steps of one hint, which run at different times. The first ghost step sets
// noNeedHintDock, and from then on a stock step no longer starts the wiggle.
struct SolitaireGameplayMoveAnimationFunction::HintState {
    int maxMove = 0;     // ghosts expected
    int currentMove = 0; // ghosts shown so far
    bool noNeedHintDock = false;
};

SolitaireGameplayMoveAnimationFunction::SolitaireGameplayMoveAnimationFunction()
    : DistributeCurve(OutCubic()),
      MoveTapCurve(OutCubic()),
      MoveDragSuccessCurve(OutCubic()),
      MoveDragFailCurve(OutCubic()),
      ShowCardCurve(TurnNarrowing()),
      ReverseCardCurve(OutCubic()),
      HintCurve(AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)),
      ShuffleDelayCurve(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)),
      ShuffleCurve(AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f)),
      ChangeTileDistanceCurve(OutCubic()),
      RandomRange(FrequencyArrayRandomRange) {}

// ---- building blocks ----

bool SolitaireGameplayMoveAnimationFunction::Alive() const { return gameObject().activeInHierarchy(); }

void SolitaireGameplayMoveAnimationFunction::Snap() {
    if (BoardContext* board = main()) board->UpdateView();
}

void SolitaireGameplayMoveAnimationFunction::Unlock() {
    host().SetButtonInteract(true);
}

void SolitaireGameplayMoveAnimationFunction::LayerAll() {
    if (BoardContext* board = main(); board && board->CardController)
        board->CardController->UpdateLayerAll();
}

void SolitaireGameplayMoveAnimationFunction::CheckDistance() {
    if (BoardContext* board = main(); board && board->Holder && board->Holder->PlayHolders)
        board->Holder->PlayHolders->CheckTileDistance(true);
}

// Speeds are given in this object's local units, so a scaled board keeps its timing. With a scale
// of 0.01 a speed of 3000 becomes 30 world units a second.
float SolitaireGameplayMoveAnimationFunction::WorldLength(float length) const {
    return transform().TransformVector({length, 0.0f, 0.0f}).xy().Magnitude();
}

float SolitaireGameplayMoveAnimationFunction::PlaneDistance(Vector3 a, Vector3 b) {
    return engine::Vector2::Distance(a.xy(), b.xy());
}

// The lead card's distance sets the time for its whole group, which keeps a carried stack
// together. A distance of 6 at 30 world units a second takes 0.2 seconds; a speed of zero gives 0
// instead of a division by zero.
float SolitaireGameplayMoveAnimationFunction::Duration(const GlideCard& lead, float speed) const {
    const float world = WorldLength(speed);
    return world > 0.0f ? PlaneDistance(lead.from, lead.to) / world : 0.0f;
}

float SolitaireGameplayMoveAnimationFunction::Random(float min, float max) {
    // Without a generator the minimum is returned. In ShuffleFlights all the keys are then equal,
    // and the stable sort leaves the cards in their given order.
    return RandomRange ? RandomRange(min, max) : min;
}

Tile* SolitaireGameplayMoveAnimationFunction::TileOf(const SolitaireCardInfo* card) {
    BoardContext* board = main();
    return board && board->CardController ? board->CardController->TileOf(card) : nullptr;
}

std::vector<Tile*> SolitaireGameplayMoveAnimationFunction::TilesOf(const std::vector<SolitaireCardInfo*>& cards) {
    std::vector<Tile*> out;
    out.reserve(cards.size());
    // Cards without a tile are left out, so the result can be shorter than the input and its
    // indices need not match.
    for (const SolitaireCardInfo* card : cards)
        if (Tile* t = TileOf(card)) out.push_back(t);
    return out;
}

SolitaireGameplayMoveAnimationFunction::Group
SolitaireGameplayMoveAnimationFunction::GroupToRest(std::span<Tile* const> tiles) {
    // Start and end are fixed here. The model has to be up to date by now, because a later change
    // of pile or column spacing does not redirect a flight already made from this group.
    auto group = std::make_shared<std::vector<GlideCard>>();
    group->reserve(tiles.size());
    for (Tile* t : tiles)
        if (t) group->push_back({t, t->transform().position(), t->GetStaticPosition()});
    return group;
}

// Moves a whole group with one tween, which lives on the lead card's object. Returns null when the
// group is empty or its lead is gone, so callers test the result before they add listeners. An
// empty onStep is allowed.
TweenActionS* SolitaireGameplayMoveAnimationFunction::Glide(const Group& group, float duration,
                                                           const AnimationCurve& curve,
                                                           std::function<void(float)> onStep) {
    if (!group || group->empty()) return nullptr;
    Tile* lead = group->front().tile.Get();
    if (!lead) return nullptr;
    auto step = [group, onStep = std::move(onStep)](float value) {
        // The positions use the clamped value, so a curve that overshoots cannot carry a card past
        // its target; onStep gets the raw value.
        const float v = engine::Clamp01(value);
        for (const GlideCard& c : *group)
            if (Tile* t = c.tile.Get()) t->transform().SetPosition(Vector3::Lerp(c.from, c.to, v));
        if (onStep) onStep(value);
    };
    TweenActionS* tween = TweenActionS::addTweenAction(&lead->gameObject(), std::move(step), {0.0f, 1.0f},
                                                       duration, &curve);
    // Each carried card lists the same tween. That marks every one of them busy, and ClearActions
    // on any of them ends the flight for the group.
    for (const GlideCard& c : *group)
        if (Tile* t = c.tile.Get()) t->actions.emplace_back(tween);
    return tween;
}

// A timer in the shape of a tween: it moves nothing, but keeps the given tiles busy for the
// duration, and its onDestroy marks the end of the wait. The holder's object carries it; the busy
// tiles list it.
TweenActionS* SolitaireGameplayMoveAnimationFunction::Hold(Tile* holder, std::span<Tile* const> busy, float duration) {
    if (!holder) return nullptr;
    TweenActionS* tween = TweenActionS::addTweenAction(&holder->gameObject(), {}, {0.0f, 1.0f}, duration);
    for (Tile* t : busy)
        if (t) t->actions.emplace_back(tween);
    return tween;
}

// ---- deal ----

void SolitaireGameplayMoveAnimationFunction::DistributeCard() {
    BoardContext* board = main();
    if (!board || !board->Data || !board->CardController || !board->Holder) return;
    const auto& cards = board->CardController->Cards;
    if (cards.empty()) return;

    // The pack starts from the deal point or, when the scene has none, from the stock. All cards
    // are put there first, so the distances measured below are the real flight lengths although
    // the flights begin later.
    Vector3 origin;
    if (board->Holder->positionToDistbuteCard) origin = board->Holder->positionToDistbuteCard->position();
    else if (board->Holder->ReverseHolder) origin = board->Holder->ReverseHolder->transform().position();
    const int n = static_cast<int>(cards.size());
    for (int i = 0; i < n; ++i) {
        Tile* t = cards[static_cast<size_t>(i)].Get();
        if (!t) continue;
        t->transform().SetPosition(origin);
        t->SetVisible(false);
        t->SetLayer(n - i); // slot 0 on top of the pack
    }

    engine::Ref<SolitaireGameplayMoveAnimationFunction> self = this;
    const int pick = board->PickLayerOrder;
    const float world = WorldLength(DistributeSpeed);
    float delay = 0.0f;
    float lastEnd = 0.0f; // the last landing, or the end of the last card's turn
    auto& columns = board->Data->Holder.PlayHolders;
    const int rows = static_cast<int>(columns.size());
    for (int r = 0; r < rows; ++r) {
        // Row r starts at column r, which gives the usual triangle: seven columns get 7 + 6 + ...
        // + 1 = 28 cards. The card on the diagonal is the last of its column and the one that
        // turns face up.
        for (int c = r; c < rows; ++c) {
            const SolitaireHolderInfo& column = columns[static_cast<size_t>(c)];
            if (r >= column.Count()) continue;
            Tile* tile = TileOf(column.Cards[static_cast<size_t>(r)]);
            if (!tile) continue;
            const float distance = PlaneDistance(tile->transform().position(), tile->GetStaticPosition());
            const float duration = world > 0.0f ? distance / world * kDealDurationScale : 0.0f;
            const bool faceUp = c == r;
            // The tile may be destroyed before its delay is over, so the coroutine keeps a Ref and
            // looks again when it wakes.
            engine::Ref<Tile> ref = tile;
            StartCoroutine(FuncGO::delayCoroutine(
                [self, ref, duration, faceUp, pick] {
                    Tile* t = ref.Get();
                    if (!t || !self) return;
                    // The card flies above the whole pack and drops to its resting layer when the
                    // glide ends, also when it is cut short.
                    t->SetLayer(pick);
                    Tile* one[] = {t};
                    if (TweenActionS* tween = self->Glide(GroupToRest(one), duration, self->DistributeCurve))
                        tween->onDestroy += [ref] {
                            if (Tile* landed = ref.Get()) landed->SetLayer(landed->GetStaticLayerOrder());
                        };
                    if (faceUp)
                        self->StartCoroutine(FuncGO::delayCoroutine(
                            [self, ref] {
                                if (self && ref) self->ShowCard(ref.Get());
                            },
                            duration + kDealFlipDelay));
                },
                delay));
            // Kept as a maximum because a long flight can end after a shorter one that left later.
            // A face-up card left at 1.0 with a flight of 0.2 and a ShowCardDuration of 0.3 counts
            // until 1.0 + 0.2 + 0.0375 + 0.3 = 1.5375.
            lastEnd = std::max(lastEnd, delay + duration + (faceUp ? kDealFlipDelay + ShowCardDuration : 0.0f));
            // After a flight of 0.2 seconds the next card leaves 0.2 * 0.3375 = 0.0675 seconds
            // later, so several cards are in the air at once.
            delay += duration * kDealNextCardFactor;
        }
        delay += kDealRowGap;
    }

    // The closing snap waits for the last card to land and turn: snapped any earlier, that card
    // would jump the last bit of its way and show its face before its turn.
    Tile* first = cards.front().Get();
    // One tile is enough here, since a single non-empty list makes the board busy. It also covers
    // the gaps between flights and the flips, which no tile lists.
    Tile* busy[] = {first};
    if (TweenActionS* hold = Hold(first, busy, std::max(delay, lastEnd)))
        hold->onDestroy += [self] {
            if (!self || !self->Alive()) return;
            self->Snap(); // the stock cards travel with this snap
            self->Unlock();
        };
}

// ---- moves ----

void SolitaireGameplayMoveAnimationFunction::Landing(const MoveInfo& move, Tile* lead) {
    if (!lead || !move.To || !lead->info) return;
    const Vector3 at = lead->transform().position();
    switch (move.To->type) {
    case Kind::Play: SfxSolitaireManager::ShowEffect(SfxSolitaireManager::SFX::Card_Move, at, 1.0f); break;
    case Kind::Result: SfxSolitaireManager::ShowEffect(FoundationEffect(lead->info->type), at, 1.0f); break;
    case Kind::Reverse: break;
    }
}

// Slides a range of stock indices to their present waste places. The range is cut to the cards
// that exist, so callers may pass r - 3 freely: with an empty waste, r = -1, the range becomes 0
// to -1 and nothing moves.
void SolitaireGameplayMoveAnimationFunction::WasteSlides(int first, int last) {
    BoardContext* board = main();
    if (!board || !board->Data) return;
    const SolitaireHolderInfo& stock = board->Data->Holder.Stock();
    first = std::max(first, 0);
    last = std::min(last, stock.Count() - 1);
    for (int i = first; i <= last; ++i) ReverseCardMove(TileOf(stock.Cards[static_cast<size_t>(i)]));
}

// Shared by tap and drop. The model has already moved the cards, so they are taken from move.To,
// with the same offset that found them in move.From. A tap raises the cards during the flight and
// settles only on arrival; a drop raises them at once and settles in any case.
void SolitaireGameplayMoveAnimationFunction::MoveGroup(const MoveInfo& move, bool tap) {
    BoardContext* board = main();
    if (!board || !board->Data || !move.To) return;
    std::vector<Tile*> tiles = TilesOf(move.To->GetPlayableCardAll(move.FromOffset));
    if (tiles.empty()) return;
    // Old tweens have to go before Glide: ClearActions afterwards would destroy the new tween too.
    // Their listeners may also lay the cards out anew, which must not undo the layers set below.
    for (Tile* t : tiles) t->ClearActions();
    const int pick = board->PickLayerOrder;
    Group group = GroupToRest(tiles);
    std::function<void(float)> raise;
    if (tap) {
        // Raised on the first step that finds the lead below the flying cards (not at once, so a
        // card still settling elsewhere this frame cannot push it back under).
        raise = [group, pick](float) {
            Tile* lead = group->front().tile.Get();
            // Checked on each step, so when another card's landing calls LayerAll in mid-flight,
            // the next step lifts this group again. Once the lead is high enough the step does
            // nothing.
            if (!lead || lead->OrderInLayer >= pick) return;
            int i = 0;
            for (const GlideCard& c : *group) {
                if (Tile* t = c.tile.Get()) t->SetLayer(pick + i);
                // Counted for a vanished tile too, so the remaining cards keep their own layers.
                ++i;
            }
        };
    } else {
        for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->SetLayer(pick + static_cast<int>(i));
    }
    TweenActionS* tween = Glide(group, Duration(group->front(), tap ? MoveTapSpeed : MoveDragSuccessSpeed),
                                tap ? MoveTapCurve : MoveDragSuccessCurve, std::move(raise));
    if (tween) {
        engine::Ref<SolitaireGameplayMoveAnimationFunction> self = this;
        engine::Ref<Tile> lead = tiles.front();
        // The move is captured by value because the listener runs after the caller's MoveInfo may
        // be gone. The layers are settled first, then the column spacing is checked, and the sound
        // effect plays at the place where the lead came to rest.
        auto end = [self, lead, move] {
            if (!self || !self->Alive()) return;
            self->LayerAll();
            self->CheckDistance();
            self->Landing(move, lead.Get());
        };
        // A tap glide cut short lands nowhere; a drop always settles.
        if (tap) tween->onFinish += end;
        else tween->onDestroy += end;
    }
    if (move.NewInUse) ShowCard(TileOf(move.NewInUse));
    if (move.From && move.From->type == Kind::Reverse) {
        // RHolderIndex already leaves out the card that went away, so r is the new top of the
        // waste. With r = 5 a drop slides indices 2 to 5 and a tap 0 to 5.
        const int r = board->Data->Holder.Stock().RHolderIndex;
        WasteSlides(tap ? 0 : r - 3, r);
    }
}

void SolitaireGameplayMoveAnimationFunction::MoveTap(const MoveInfo& move) { MoveGroup(move, true); }

void SolitaireGameplayMoveAnimationFunction::MoveDragSuccess(const MoveInfo& move) { MoveGroup(move, false); }

// Here the model did not move the cards, so their resting places are still those of the pile they
// were lifted from. The drag layers stay on during the flight back, and LayerAll takes them off at
// its end.
void SolitaireGameplayMoveAnimationFunction::MoveDragFail(Tiles tiles) {
    if (tiles.empty() || !tiles.front()) return;
    // Clearing the lead also ends a glide it shares with the cards above it.
    tiles.front()->ClearActions();
    Group group = GroupToRest(tiles);
    if (group->empty()) return;
    if (TweenActionS* tween = Glide(group, Duration(group->front(), MoveDragFailSpeed), MoveDragFailCurve)) {
        engine::Ref<SolitaireGameplayMoveAnimationFunction> self = this;
        tween->onDestroy += [self] {
            if (self && self->Alive()) self->LayerAll();
        };
    }
}

void SolitaireGameplayMoveAnimationFunction::BlinkTapFail(Tiles tiles) {
    Snap();
    if (tiles.empty() || !tiles.front()) return;
    tiles.front()->ClearActions();
    if (CardFailBlink) CardFailBlink->Blink(tiles);
}

// The model has already put the cards back, so they are looked up in move.From. The layers, the
// column spacing and the buttons are settled in onDestroy, so they come back even when the glide
// is cut short.
void SolitaireGameplayMoveAnimationFunction::UndoMoveTap(const MoveInfo& move) {
    BoardContext* board = main();
    if (!board || !board->Data || !move.From) return;
    std::vector<Tile*> tiles = TilesOf(move.From->GetPlayableCardAll(move.FromOffset));
    engine::Ref<SolitaireGameplayMoveAnimationFunction> self = this;
    if (tiles.empty()) {
        // Nothing to carry back: settle at once so the buttons still come back.
        Snap();
        Unlock();
        return;
    }
    for (Tile* t : tiles) t->ClearActions();
    const int pick = board->PickLayerOrder;
    for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->SetLayer(pick + static_cast<int>(i));
    Group group = GroupToRest(tiles);
    if (TweenActionS* tween = Glide(group, Duration(group->front(), MoveTapSpeed), MoveTapCurve)) {
        engine::Ref<Tile> turned = TileOf(move.NewInUse);
        tween->onDestroy += [self, turned] {
            if (!self || !self->Alive()) return;
            // The card that the move had turned up goes back to its model side only now, when the
            // returning cards have reached it. Done at the start, its back would show during the
            // whole flight.
            if (turned) self->HideCard(turned.Get());
            self->LayerAll();
            self->CheckDistance();
            self->Unlock();
        };
    }
    if (move.From->type == Kind::Reverse) {
        const int r = board->Data->Holder.Stock().RHolderIndex;
        // The range stops at r - 1 because card r is the one flying home. Sliding it as well would
        // call ClearActions on it and destroy the glide started above.
        WasteSlides(r - 3, r - 1);
    }
}

// ---- flip ----

void SolitaireGameplayMoveAnimationFunction::ShowCard(Tile* tile) {
    // The turn has two halves. The first narrows the card to nothing, the side is swapped, and the
    // second widens it again; a ShowCardDuration of 0.3 gives 0.15 for each. Neither half is put
    // into the tile's actions, so a flip does not make the board busy and ClearActions does not
    // stop it. That is why the deal adds the flip time to its hold.
    if (!tile) return;
    engine::Ref<Tile> ref = tile;
    const float half = ShowCardDuration * 0.5f;
    // A shared copy, since the second half starts later and its step must not depend on this
    // object still being there.
    auto curve = std::make_shared<const AnimationCurve>(ShowCardCurve);
    TweenActionS* narrow = TweenActionS::addTweenAction(
        &tile->gameObject(), [ref, curve](float v) { SetFlipScale(ref, curve->Evaluate(engine::Clamp01(v))); },
        {0.0f, 1.0f}, half);
    narrow->onFinish += [ref, curve, half] {
        Tile* t = ref.Get();
        if (!t) return;
        TweenActionS* widen = TweenActionS::addTweenAction(
            &t->gameObject(),
            [ref, curve](float v) { SetFlipScale(ref, curve->Evaluate(1.0f - engine::Clamp01(v))); }, {0.0f, 1.0f},
            half);
        widen->onDestroy += [ref] { ShowModelSide(ref); };
    };
    // Edge-on: the other side comes up (also when the flip is cut short).
    narrow->onDestroy += [ref] { ShowModelSide(ref); };
}

void SolitaireGameplayMoveAnimationFunction::HideCard(Tile* tile) {
    // Sets the side the model gives, at once and without a turn. A card the model has face up
    // therefore stays face up, and the reshuffle calls this for every card it moves.
    if (tile) tile->SetVisible(tile->isVisible());
}

// ---- stock and waste ----

void SolitaireGameplayMoveAnimationFunction::ReverseSlide(Tile* tile, float duration, float threshold,
                                                          std::function<void(Tile*)> atThreshold) {
    if (!tile) return;
    // A card has one slide at a time: the new one replaces whatever was moving it and starts from
    // where the card is now.
    tile->ClearActions();
    Tile* one[] = {tile};
    std::function<void(float)> onStep;
    if (atThreshold) {
        engine::Ref<Tile> ref = tile;
        // Shared between copies of the step function, so the callback runs once even if the
        // function object is copied.
        auto fired = std::make_shared<bool>(false);
        onStep = [ref, fired, threshold, atThreshold = std::move(atThreshold)](float value) {
            // The value is the eased progress, not the time. With the default curve, 1 - (1 -
            // t)^3, the threshold 0.3 is passed after about 11 percent of the duration and 0.5
            // after about 21 percent.
            if (*fired || value <= threshold) return;
            *fired = true;
            if (Tile* t = ref.Get()) atThreshold(t);
        };
    }
    if (TweenActionS* tween = Glide(GroupToRest(one), duration, ReverseCardCurve, std::move(onStep))) {
        engine::Ref<SolitaireGameplayMoveAnimationFunction> self = this;
        // The stock methods do not unlock the buttons themselves; they depend on this listener,
        // which also runs when a slide is cut short.
        tween->onDestroy += [self] {
            if (self && self->Alive()) self->Unlock();
        };
    }
}

void SolitaireGameplayMoveAnimationFunction::ReverseCardMove(Tile* tile) { ReverseSlide(tile, ReverseCardDuration, 0.0f, {}); }

void SolitaireGameplayMoveAnimationFunction::ReverseCardShow(Tile* tile) {
    engine::Ref<SolitaireGameplayMoveAnimationFunction> self = this;
    ReverseSlide(tile, ReverseCardDuration, 0.3f, [self](Tile* t) {
        if (self) self->ShowCard(t);
    });
}

void SolitaireGameplayMoveAnimationFunction::ReverseCardHide(Tile* tile) {
    engine::Ref<SolitaireGameplayMoveAnimationFunction> self = this;
    // Going back takes three quarters of the normal time. Halfway along the card shows its model
    // side and drops to the stock's layer.
    ReverseSlide(tile, ReverseCardDuration * 0.75f, 0.5f, [self](Tile* t) {
        if (!self) return;
        self->HideCard(t);
        BoardContext* board = self->main();
        if (board && board->Holder && board->Holder->ReverseHolder) t->SetLayer(board->Holder->ReverseHolder->LayerOrder);
    });
}

void SolitaireGameplayMoveAnimationFunction::ReverseNewCard(const MoveInfo& move) {
    BoardContext* board = main();
    if (!board || !board->Data) return;
    LayerAll();
    const SolitaireHolderInfo& stock = board->Data->Holder.Stock();
    // This has to come before the drawn cards are shown. When several are drawn, those below the
    // top get a plain slide here, which ReverseCardShow then replaces with one that also flips; in
    // the other order the flip would be lost.
    WasteSlides(0, stock.RHolderIndex - 1);
    // FromOffset is the number of cards drawn, and offset 0 is the top of the waste. One card
    // drawn starts at offset 0, three cards at 1 - 3 = -2.
    for (Tile* t : TilesOf(stock.GetPlayableCardAll(1 - move.FromOffset))) ReverseCardShow(t);
}

void SolitaireGameplayMoveAnimationFunction::ReverseWithdrawal() {
    BoardContext* board = main();
    if (!board || !board->Data) return;
    // Takes the whole stock list. The targets come from the model after the waste was turned back,
    // so the cards gather on the stock.
    for (Tile* t : TilesOf(board->Data->Holder.Stock().Cards)) ReverseCardHide(t);
}

void SolitaireGameplayMoveAnimationFunction::UndoReverseNewCard(const MoveInfo& move) {
    BoardContext* board = main();
    if (!board || !board->Data) return;
    const SolitaireHolderInfo& stock = board->Data->Holder.Stock();
    // Unlike in ReverseNewCard the range includes RHolderIndex, because the present top card was
    // in the waste before the draw and has no other slide.
    WasteSlides(0, stock.RHolderIndex);
    // Offsets from 1 upwards lie past the top of the waste, where the undo has just put the drawn
    // cards back.
    for (int k = 1; k <= move.FromOffset; ++k) ReverseCardHide(TileOf(stock.GetPlayableCard(k)));
}

void SolitaireGameplayMoveAnimationFunction::UndoReverseWithdrawal() {
    BoardContext* board = main();
    if (!board || !board->Data) return;
    // The layers are set before the slides, so the cards already overlap in waste order while they
    // travel.
    LayerAll();
    for (Tile* t : TilesOf(board->Data->Holder.Stock().Cards)) ReverseCardShow(t);
}

void SolitaireGameplayMoveAnimationFunction::SwitchHand() { Snap(); }

// ---- hint ----

bool SolitaireGameplayMoveAnimationFunction::IsGhostMove(const MoveInfo& move) {
    // The waste's top card (stock, offset 0) is shown like any other card; other stock moves ask
    // for a draw and wiggle the stock instead.
    return move.From && (move.From->type != Kind::Reverse || move.FromOffset == 0);
}

void SolitaireGameplayMoveAnimationFunction::CancelHintSteps() {
    // Steps that have already run are harmless to stop again; the ones still waiting never show
    // their ghosts.
    for (engine::Coroutine c : hintSteps_) StopCoroutine(c);
    hintSteps_.clear();
}

void SolitaireGameplayMoveAnimationFunction::Hint(std::span<const MoveInfo> HintMove, BoardContext*,
                                                  std::function<void()>) {
    CancelHintSteps();
    // The old callbacks are dropped without being called, so an earlier hint has to be stopped
    // before a new one starts, or its ghosts lose their clean-up.
    StopHint.clear();
    auto state = std::make_shared<HintState>();
    engine::Ref<SolitaireGameplayMoveAnimationFunction> self = this;
    bool locked = false;
    for (const MoveInfo& move : HintMove) {
        if (!IsGhostMove(move)) continue;
        // The total is counted before any step is scheduled, because each ghost compares its own
        // number with it to decide whether the hint is over.
        ++state->maxMove;
        if (!locked) {
            locked = true;
            host().SetButtonInteract(false);
        }
    }
    // Stopping a hint also drops the steps not yet shown, and gives the buttons back even when
    // no ghost has come up yet.
    StopHint.push_back([self, locked] {
        if (!self) return;
        self->CancelHintSteps();
        if (locked) self->Unlock();
    });
    // Ghost moves come one second apart, while a stock move adds no time and shares its start with
    // the next move. Two ghosts followed by a stock move start at 0, 1 and 2 seconds.
    float d = 0.0f;
    for (const MoveInfo& move : HintMove) {
        hintSteps_.push_back(StartCoroutine(FuncGO::delayCoroutine(
            [self, move, state] {
                if (self) self->RunHintStep(move, state);
            },
            d)));
        if (IsGhostMove(move)) d += kGhostStep;
    }
}

void SolitaireGameplayMoveAnimationFunction::RunHintStep(const MoveInfo& move, const std::shared_ptr<HintState>& state) {
    BoardContext* board = main();
    if (!board || !board->Data || !move.From || !move.To) return;
    engine::Ref<SolitaireGameplayMoveAnimationFunction> self = this;

    if (!IsGhostMove(move)) {
        if (move.FromOffset != 0 && !state->noNeedHintDock && HintBlink) {
            HintBlink->StartAnim();
            engine::Ref<ReverseHintBlinkController> blink = HintBlink;
            StopHint.push_back([blink] {
                if (blink) blink->StopAnim();
            });
        }
        return;
    }

    // A card that can be shown moving takes precedence over the stock: a wiggle already running
    // stops, and later stock steps of this hint stay quiet.
    state->noNeedHintDock = true;
    if (HintBlink) HintBlink->StopAnim();

    std::vector<Tile*> tiles = TilesOf(move.From->GetPlayableCardAll(move.FromOffset));
    Vector3 target;
    SolitaireGameplayHolderController* views = board->Holder.Get();
    if (move.To->type == Kind::Result) {
        auto* foundation = views && views->ResultHolders ? ViewAt(views->ResultHolders->Tiles, move.To->Index) : nullptr;
        if (foundation) target = foundation->transform().position();
    } else if (move.To->type == Kind::Play) {
        auto* column = views && views->PlayHolders ? ViewAt(views->PlayHolders->Tiles, move.To->Index) : nullptr;
        // Count() is the index the card would get: in a column of five, indices 0 to 4 are taken
        // and the ghost aims at 5. An empty column is aimed at directly.
        if (column) target = move.To->Top() ? column->GetWorldPosition(move.To->Count()) : column->transform().position();
    }

    std::vector<engine::Ref<engine::GameObject>> ghosts;
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
    engine::Transform* parent = board->CardController ? &board->CardController->transform() : nullptr;
    for (size_t i = 0; i < tiles.size(); ++i) {
        Tile* t = tiles[i];
        if (!t->HintImage) continue;
        engine::GameObject* ghost = engine::Instantiate(t->HintImage->gameObject(), parent);
        if (!ghost) continue;
        ghost->transform().SetPosition(t->transform().position());
        ghost->SetActive(true);
        if (ghost->transform().childCount() > 0) ghost->transform().GetChild(0)->gameObject().SetActive(true);
        // The ghost is a copy of the card: a renderer the template leaves blank shows the card's
        // face (a renderer with no sprite draws nothing).
        for (engine::SpriteRenderer* r : ghost->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            if (!r->sprite && t->Image) r->sprite = t->Image->sprite;
            // Ghosts draw above the layer used for carried cards, and the index keeps a stack in
            // order.
            r->sortingOrder = board->PickLayerOrder + 1 + static_cast<int>(i);
            r->color = {1.0f, 1.0f, 1.0f, 1.0f};
            renderers.emplace_back(r);
        }
        ghosts.emplace_back(ghost);
    }

    // Registered before the check for an empty list, so ghosts made so far are removed on every
    // way out of the hint.
    StopHint.push_back([self, ghosts] {
        for (const auto& g : ghosts)
            if (g) engine::Destroy(g.Get());
        if (self) self->Unlock();
    });

    if (ghosts.empty() || tiles.empty()) {
        // Nothing to show for this move; count it so the hint still ends.
        if (++state->currentMove >= state->maxMove) board->StopHint();
        return;
    }
    if (Sounds* sounds = Sounds::Instance()) Sounds::Play(sounds->Btn_Hint);

    engine::Ref<Tile> lead = tiles.front();
    // The start point is read from the real card on each step, so the ghosts follow if that card
    // moves. Only the first ghost is measured, and its shift is added to all, which keeps the
    // stack's spacing. With the card at x = 2, the target at 6 and v = 0.5 the wanted x is 4; a
    // first ghost at 3 moves every ghost by 1.
    auto glide = [ghosts, lead, target](float value) {
        const float v = engine::Clamp01(value);
        engine::GameObject* first = ghosts.front().Get();
        Tile* real = lead.Get();
        if (!first || !real) return;
        const engine::Vector2 wanted = engine::Vector2::Lerp(real->transform().position().xy(), target.xy(), v);
        const engine::Vector2 shift = wanted - first->transform().position().xy();
        for (const auto& g : ghosts) {
            if (!g) continue;
            Vector3 p = g->transform().position();
            g->transform().SetPosition({p.x + shift.x, p.y + shift.y, p.z});
        }
    };
    TweenActionS* tween = TweenActionS::addTweenAction(ghosts.front().Get(), glide, {0.0f, 1.0f}, move_duration, &HintCurve);
    tween->onFinish += [self, ghosts, renderers, state] {
        // The ghosts are made transparent but not destroyed, because the pause below runs on the
        // first one's object.
        for (const auto& r : renderers)
            if (r) r->color = {1.0f, 1.0f, 1.0f, 0.0f};
        engine::GameObject* first = ghosts.front().Get();
        if (!self || !first) return;
        TweenActionS* pause = TweenActionS::addTweenAction(first, {}, {0.0f, 1.0f}, kGhostFadePause, &self->HintCurve);
        pause->onFinish += [self, state] {
            // With two ghosts expected, the first pause counts to 1 and returns; the second counts
            // to 2 and ends the hint.
            if (++state->currentMove < state->maxMove || !self) return;
            if (BoardContext* b = self->main()) b->StopHint();
        };
    };
}

// ---- reshuffle ----

void SolitaireGameplayMoveAnimationFunction::Shuffle(const MoveInfo& move) {
    BoardContext* board = main();
    if (!board || !board->Data || !board->CardController || !move.Shuffle) return;
    const auto& slots = board->CardController->Cards;
    std::vector<Tile*> cards;
    // Indices outside the tile list and slots without a tile are skipped.
    for (const auto& s : move.Shuffle->Switches)
        if (s.ToIndex >= 0 && s.ToIndex < static_cast<int>(slots.size()))
            if (Tile* t = slots[static_cast<size_t>(s.ToIndex)].Get()) cards.push_back(t);
    if (cards.empty()) return;

    const float u = WorldLength(1.0f);
    const engine::Vector2 speeds = ShuffleSpeed * u;

    // The face-up cards (the old waste) gather at the template's stock spot.
    Vector3 gather;
    BoardContext* model = host().SolitairePrefab();
    if (model && model->Holder && model->Holder->ReverseHolder) {
        gather = model->Holder->ReverseHolder->transform().position();
        // The template's spot is for the right hand, so a left-hand board mirrors it about x = 0.
        if (!board->isRightHand) gather.x = -gather.x;
    } else if (board->Holder && board->Holder->ReverseHolder) {
        gather = board->Holder->ReverseHolder->transform().position(); // already on the hand's side
    }
    // The coroutine outlives this call, so it gets its own list of Refs.
    std::vector<engine::Ref<Tile>> refs(cards.begin(), cards.end());
    StartCoroutine(ShuffleFlights(std::move(refs), gather, speeds));
}

engine::Routine SolitaireGameplayMoveAnimationFunction::ShuffleFlights(std::vector<engine::Ref<Tile>> cards,
                                                                       Vector3 gather, engine::Vector2 speeds) {
    // Phase 1: the cards shown face up fly to the gathering spot one after another, and hide there.
    std::vector<Tile*> all;
    for (const auto& r : cards)
        if (Tile* t = r.Get()) all.push_back(t);
    if (all.empty()) co_return;
    float phase1 = 0.0f;
    int i = 0;
    for (Tile* t : all) {
        // Face-down cards stay where they are in this phase and do not use up a delay step. Three
        // face-up cards leave at 0, 0.15 and 0.30 seconds, whatever lies between them in the list.
        if (t->visibleState != Tile::VisibleState::Show) continue;
        const float speed = Random(speeds.x, speeds.y);
        const float duration = speed > 0.0f ? PlaneDistance(t->transform().position(), gather) / speed : 0.0f;
        const float delay = kGatherStep * static_cast<float>(i++);
        phase1 = std::max(phase1, delay + duration);
        StartCoroutine(GatherFlight(t, gather, duration, delay));
    }
    // The board stays busy between the gathering flights too, so no touch lands mid-reshuffle.
    Hold(all.front(), all, phase1);

    // The order the cards leave in: a random key each.
    std::vector<float> keys(all.size());
    // The keys are drawn once before sorting. A comparison that drew random numbers itself would
    // give no consistent order, which the sort requires.
    for (float& k : keys) k = Random(0.0f, 1.0f);
    std::vector<size_t> order(all.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<engine::Ref<Tile>> shuffled;
    shuffled.reserve(order.size());
    for (size_t k : order) shuffled.emplace_back(all[k]);

    co_await engine::Seconds{phase1};

    // Phase 2: every card flies from where it is to its new place, at its own speed and delay.
    std::vector<Tile*> live;
    // Tiles can be destroyed during the wait, so the raw pointers in all are no longer used and
    // the list is built again from the Refs.
    for (const auto& r : shuffled)
        if (Tile* t = r.Get()) live.push_back(t);
    if (live.empty()) co_return;
    float longest = 0.0f;
    for (Tile* t : live) {
        HideCard(t);
        auto group = std::make_shared<std::vector<GlideCard>>();
        // Start and target are read now, before the card's own delay, so nothing else should move
        // the card until its flight begins.
        group->push_back({t, t->transform().position(), t->GetStaticPosition()});
        const float speed = Random(speeds.x, speeds.y);
        const float e = ShuffleDelayCurve.Evaluate(Random(0.0f, 1.0f));
        // The curve shapes how the delays spread between the two limits. With limits 0.1 and 0.5
        // and e = 0.25 the card waits 0.1 + 0.4 * 0.25 = 0.2 seconds.
        const float delay = ShuffleDelay.x + (ShuffleDelay.y - ShuffleDelay.x) * engine::Clamp01(e);
        const float duration = speed > 0.0f ? PlaneDistance(group->front().from, group->front().to) / speed : 0.0f;
        longest = std::max(longest, delay + duration);
        StartCoroutine(ShuffleFlight(group, t, duration, delay));
    }
    // Once the last card has landed, everything snaps to where the model puts it.
    engine::Ref<SolitaireGameplayMoveAnimationFunction> self = this;
    if (TweenActionS* hold = Hold(live.front(), live, longest))
        hold->onDestroy += [self] {
            if (self && self->Alive()) self->Snap();
        };
    StackFromStock(live);
}

engine::Routine SolitaireGameplayMoveAnimationFunction::GatherFlight(engine::Ref<Tile> card, Vector3 gather,
                                                                     float duration, float delay) {
    co_await engine::Seconds{delay};
    if (!card) co_return;
    auto group = std::make_shared<std::vector<GlideCard>>();
    // The start is read after the wait, from wherever the card is by then.
    group->push_back({card, card->transform().position(), gather});
    TweenActionS* tween = Glide(group, duration, ShuffleCurve);
    if (!tween) co_return;
    engine::Ref<SolitaireGameplayMoveAnimationFunction> self = this;
    // The card changes side only if it really reached the gathering spot, while its layer is put
    // right however the flight ends.
    tween->onFinish += [self, card] {
        if (self) self->HideCard(card.Get());
    };
    tween->onDestroy += [card] {
        if (Tile* c = card.Get()) c->SetLayer(c->GetStaticLayerOrder());
    };
}

engine::Routine SolitaireGameplayMoveAnimationFunction::ShuffleFlight(Group group, engine::Ref<Tile> card,
                                                                      float duration, float delay) {
    co_await engine::Seconds{delay};
    if (!card) co_return;
    if (TweenActionS* tween = Glide(group, duration, ShuffleCurve))
        tween->onDestroy += [card] {
            if (Tile* c = card.Get()) c->SetLayer(c->GetStaticLayerOrder());
        };
}

void SolitaireGameplayMoveAnimationFunction::StackFromStock(std::vector<Tile*> cards) {
    BoardContext* board = main();
    if (!board || !board->Holder || !board->Holder->ReverseHolder) return;
    // Keeps the present drawing order but numbers the cards without gaps from the stock's layer:
    // layers 3, 3 and 120 with a base of 50 become 50, 51 and 52. Ties keep the order of the list,
    // which after a reshuffle is the random one. Each landing then sets the card's own resting
    // layer.
    std::stable_sort(cards.begin(), cards.end(), [](Tile* a, Tile* b) { return a->OrderInLayer < b->OrderInLayer; });
    const int base = board->Holder->ReverseHolder->LayerOrder;
    for (size_t k = 0; k < cards.size(); ++k) cards[k]->SetLayer(base + static_cast<int>(k));
}

void SolitaireGameplayMoveAnimationFunction::UndoShuffle(const MoveInfo& move) {
    BoardContext* board = main();
    if (!board || !board->Data || !board->CardController || !move.Shuffle) return;
    const auto& slots = board->CardController->Cards;
    std::vector<Tile*> cards;
    for (const auto& s : move.Shuffle->Switches)
        if (s.FromIndex >= 0 && s.FromIndex < static_cast<int>(slots.size()))
            if (Tile* t = slots[static_cast<size_t>(s.FromIndex)].Get()) cards.push_back(t);
    engine::Ref<SolitaireGameplayMoveAnimationFunction> self = this;
    // With no card to fly there is no tween whose end could unlock the buttons, so it is done
    // here.
    if (cards.empty()) {
        Snap();
        Unlock();
        return;
    }
    // The way back has no gathering and no random speeds: every card flies at 1.4 times the middle
    // of the range. Speeds of 10 and 20 give 15 * 1.4 = 21, before scaling to world units.
    const float speed = WorldLength(1.0f) * kUndoShuffleSpeedup * (ShuffleSpeed.x + ShuffleSpeed.y) * 0.5f;
    float longest = 0.0f;
    for (Tile* t : cards) {
        HideCard(t);
        auto group = std::make_shared<std::vector<GlideCard>>();
        group->push_back({t, t->transform().position(), t->GetStaticPosition()});
        const float duration = speed > 0.0f ? PlaneDistance(group->front().from, group->front().to) / speed : 0.0f;
        longest = std::max(longest, duration);
        engine::Ref<Tile> ref = t;
        StartCoroutine(FuncGO::delayCoroutine(
            [self, group, duration, ref] {
                if (!self || !ref) return;
                if (TweenActionS* tween = self->Glide(group, duration, self->ShuffleCurve))
                    tween->onDestroy += [ref] {
                        if (Tile* c = ref.Get()) c->SetLayer(c->GetStaticLayerOrder());
                    };
            },
            0.0f));
    }
    // The hold lasts as long as the longest flight and lists all cards, so the final snap and the
    // unlock wait for the last landing.
    if (TweenActionS* hold = Hold(cards.front(), cards, longest))
        hold->onDestroy += [self] {
            if (!self || !self->Alive()) return;
            self->Snap();
            self->Unlock();
        };
    StackFromStock(cards);
}

void SolitaireGameplayMoveAnimationFunction::ChangeTileDistance(SolitaireGameplayPlayHolderTileController* column) {
    if (!column || !column->info || column->info->Cards.empty()) return;
    std::vector<Tile*> tiles = TilesOf(column->info->Cards);
    if (tiles.empty()) return;
    // The column has to have its new spacing already, since the targets are read from it here.
    // Cards with different distances to go share one duration, so the column stretches or closes
    // evenly.
    Glide(GroupToRest(tiles), ChangeTileDistanceDuration, ChangeTileDistanceCurve);
}
