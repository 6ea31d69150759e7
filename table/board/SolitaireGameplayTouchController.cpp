/*
 * Turns finger presses on the board into moves, with one active touch at a time kept in Touching.
 * InitData gives each finger a TouchData that its start, drag and end callbacks share. OnStart
 * decides whether the finger holds cards or the stock, OnDrag makes held cards follow it, and
 * OnEnd draws from the stock or plays the cards as a drop or a tap. MoveCard changes the model
 * first and the matching animation follows. Hit areas are compared in world units, drag lengths in
 * this object's local units.
 */
#include "table/board/SolitaireGameplayTouchController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "table/board/SolitaireGameplayController.h"
#include "table/effects/Sounds.h"
#include "table/model/SolitaireCardInfo.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayCardTileController.h"
#include "table/views/SolitaireGameplayHolderController.h"
#include "table/views/SolitaireGameplayMoveAnimationFunction.h"
#include "table/views/SolitaireGameplayPlayHolderController.h"
#include "table/views/SolitaireGameplayResultHolderController.h"
#include "table/views/SolitaireGameplayReverseHolderController.h"

using engine::Vector2;
using engine::Vector3;
using Kind = SolitaireHolderInfo::Type;
using Tile = SolitaireGameplayCardTileController;

namespace {

// A stock touch that slid is still a draw when quick, or when it swept left.
constexpr float kStockQuickTap = 0.3f;     // seconds
constexpr float kStockSweepLength = 500.0f; // local units
constexpr float kStockSweepAngle = 30.0f;  // degrees off straight left

// An index outside the list gives null, as does an entry that refers to nothing.
template <class View>
View* ViewAt(const std::vector<engine::Ref<View>>& views, int index) {
    return index >= 0 && index < static_cast<int>(views.size()) ? views[static_cast<size_t>(index)].Get() : nullptr;
}

void Highlight(const std::vector<engine::Ref<Tile>>& tiles, bool on) {
    for (const auto& t : tiles)
        if (t) t->SetHighlight(on);
}

// Keeps the pick order but drops tiles that are gone, so positions may no longer match the touch's
// offsets.
std::vector<Tile*> Live(const std::vector<engine::Ref<Tile>>& tiles) {
    std::vector<Tile*> out;
    out.reserve(tiles.size());
    for (const auto& t : tiles)
        if (t) out.push_back(t.Get());
    return out;
}

} // namespace

void SolitaireGameplayTouchController::Start() { InitData(); }

void SolitaireGameplayTouchController::InitData() {
    Touching = nullptr;
    // The callbacks hold a Ref and test it on each call, because a finger may still report after
    // this controller has been destroyed.
    engine::Ref<SolitaireGameplayTouchController> self = this;
    multiTouchController.registerNewTouch = [self](MultipleTouchController::Touch& finger) {
        // One record per finger, kept alive by the three callbacks that share it.
        auto touch = std::make_shared<TouchData>();
        finger.onTouchStart = [self, touch](Vector2 p) {
            if (self) self->OnStart(touch, p);
        };
        finger.onDragging = [self, touch](Vector2 p) {
            if (self) self->OnDrag(touch, p);
        };
        finger.onTouchEnd = [self, touch](Vector2 p) {
            if (self) self->OnEnd(touch, p);
        };
    };
}

// ---- geometry ----

SolitaireGameplayController* SolitaireGameplayTouchController::Board() {
    // Looked up on first use and cached. The const hit tests read board_ directly and report no
    // hit while it is unset, so Board() has to run before them; Refuses sees to that at touch
    // start.
    if (!board_) board_ = GetComponentInParent<SolitaireGameplayController>();
    return board_.Get();
}

Vector2 SolitaireGameplayTouchController::WorldSize(Vector2 size) const {
    // Absolute values keep the size positive under a mirrored, negative scale. A 136x190 card at
    // scale 0.5 measures 68x95.
    const Vector3 s = transform().lossyScale();
    return {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
}

// `half` is the reach to each side of the centre. A point exactly on the edge is outside, and z is
// ignored.
bool SolitaireGameplayTouchController::Within(const engine::Transform& t, Vector3 point, Vector2 half) {
    const Vector3 c = t.position();
    return std::fabs(point.x - c.x) < half.x && std::fabs(point.y - c.y) < half.y;
}

// The card's own area: at scale 1, less than 68 sideways and 95 up or down from the centre.
bool SolitaireGameplayTouchController::isTouched(const engine::Transform& t, Vector3 point) const {
    const SolitaireGameplayController* board = board_.Get();
    return board && Within(t, point, WorldSize(board->TileSize) * 0.5f);
}

// Passes the full size as the half reach, which doubles the area in each direction: 136 sideways
// and 190 up or down at scale 1. Used for drops.
bool SolitaireGameplayTouchController::isTouchedX2(const engine::Transform& t, Vector3 point) const {
    const SolitaireGameplayController* board = board_.Get();
    return board && Within(t, point, WorldSize(board->TileSize));
}

// With a TileTouchSize of 160x214 this reaches 80 and 107 from the centre, 12 beyond the card's
// edge on every side.
bool SolitaireGameplayTouchController::isTouchExtended(const engine::Transform& t, Vector3 point) const {
    const SolitaireGameplayController* board = board_.Get();
    return board && Within(t, point, WorldSize(board->TileTouchSize) * 0.5f);
}

Vector3 SolitaireGameplayTouchController::ToWorld(Vector2 screen) const {
    // Without a main camera the screen coordinates are passed on unchanged.
    if (const engine::Camera* camera = engine::Camera::main()) return camera->ScreenToWorldPoint({screen.x, screen.y, 10.0f});
    return {screen.x, screen.y, 10.0f};
}

float SolitaireGameplayTouchController::LocalLength(Vector3 worldDelta) const {
    // Converting to local units keeps the drag thresholds independent of how large the board is
    // scaled on screen.
    return transform().InverseTransformVector({worldDelta.x, worldDelta.y, 0.0f}).xy().Magnitude();
}

// ---- touch start ----

bool SolitaireGameplayTouchController::Refuses() {
    SolitaireGameplayController* board = Board();
    if (!board || !board->Data) return true;
    // A touch already in progress blocks further fingers, and running tweens block all of them,
    // since tiles would then be away from their model places.
    if (board->host().isHasAnim() || board->BlockTouch > 0 || Touching || board->isInBusy()) return true;
    // Once won the cards are hidden under the cascade; nothing on the board is to be picked.
    return board->Completed || board->Data->isCompleted();
}

// Looks for an exact hit on a card first, then for the stock, and last for the nearest card that
// was narrowly missed. If all three fail, no cards are held and State is not set.
void SolitaireGameplayTouchController::OnStart(const std::shared_ptr<TouchData>& touch, Vector2 screen) {
    if (Refuses()) return;
    SolitaireGameplayController* board = Board();
    board->StopHint();
    Touching = touch;
    const Vector3 point = ToWorld(screen);

    // Pickable: face-up cards outside the stock, and the waste top.
    std::vector<Tile*> pickable;
    const SolitaireHolderInfo& stock = board->Data->Holder.Stock();
    // An index of -1 or beyond the cards means there is no waste card, and then nothing in the
    // stock can be picked.
    const SolitaireCardInfo* wasteTop =
        stock.RHolderIndex >= 0 && stock.RHolderIndex < stock.Count() ? stock.Cards[static_cast<size_t>(stock.RHolderIndex)] : nullptr;
    if (board->CardController)
        for (const auto& ref : board->CardController->Cards) {
            Tile* t = ref.Get();
            if (!t || !t->info || !t->info->Holder) continue;
            const bool inStock = t->info->Holder->type == Kind::Reverse;
            if ((t->info->InUse && !inStock) || t->info == wasteTop) pickable.push_back(t);
        }
    // Sorted by drawing order so that the topmost of several overlapping cards is met last. The
    // stable sort keeps list order for equal layers.
    std::stable_sort(pickable.begin(), pickable.end(), [](Tile* a, Tile* b) { return a->OrderInLayer < b->OrderInLayer; });

    Tile* picked = nullptr;
    for (Tile* t : pickable)
        if (isTouched(t->transform(), point)) picked = t; // the last one is drawn on top
    SolitaireGameplayReverseHolderController* stockView =
        board->Holder ? board->Holder->ReverseHolder.Get() : nullptr;
    if (picked) {
        touch->State = TouchState::Tile;
    } else if (stockView && isTouched(stockView->transform(), point)) {
        // Only noted here; the draw itself is decided on release.
        touch->State = TouchState::Holder;
    } else {
        float best = 0.0f;
        for (Tile* t : pickable) {
            if (!isTouchExtended(t->transform(), point)) continue;
            // Among the narrowly missed cards, the one whose centre is nearest wins.
            const float d = Vector2::Distance(t->transform().position().xy(), point.xy());
            if (!picked || d < best) {
                picked = t;
                best = d;
            }
        }
        // A foundation card needs an exact hit, so a near miss beside a foundation does not lift
        // it.
        if (picked && picked->GetHolderType() == Kind::Result) picked = nullptr;
        if (picked) touch->State = TouchState::Tile;
    }

    touch->TouchStart = point;
    touch->TouchStartTime = engine::Time::time();
    if (!picked) return;
    int i = 0;
    // Picks the touched card along with those that move with it. Their layers count up from
    // PickLayerOrder, such as 400, 401 and 402, so they keep their overlap above the rest of the
    // board.
    for (Tile* t : picked->GetPickCards(picked->info->GetHolderPlayingOffset())) {
        touch->tiles.emplace_back(t);
        t->SetLayer(board->PickLayerOrder + i++);
        t->SetHighlight(true);
        // Remembers where the card was gripped, so it does not jump to the finger. Entry i belongs
        // to tiles[i].
        touch->offsets.push_back(t->transform().position() - point);
    }
}

// ---- drag ----

void SolitaireGameplayTouchController::OnDrag(const std::shared_ptr<TouchData>& touch, Vector2 screen) {
    if (touch->State != TouchState::Tile) return;
    SolitaireGameplayController* board = Board();
    const Vector3 point = ToWorld(screen);
    // Once set, the flag stays set: bringing the cards back to where they started still counts as
    // a drop, not a tap.
    if (board && board->CardController && LocalLength(point - touch->TouchStart) > board->CardController->DragThreshold)
        touch->TileDragging = true;
    for (size_t i = 0; i < touch->tiles.size(); ++i) {
        Tile* t = touch->tiles[i].Get();
        if (!t) continue;
        const Vector3 z = t->transform().position();
        // The cards follow from the first movement, even below the threshold. A card gripped with
        // offset (-10, 10) goes to (290, 410) when the finger is at (300, 400). Its depth is left
        // alone.
        t->transform().SetPosition({point.x + touch->offsets[i].x, point.y + touch->offsets[i].y, z.z});
    }
}

// ---- touch end ----

void SolitaireGameplayTouchController::OnEnd(const std::shared_ptr<TouchData>& touch, Vector2 screen) {
    // Only the finger that owns the active touch may free it; the release of a refused second
    // finger must not.
    if (Touching == touch) Touching = nullptr;
    if (touch->State == TouchState::None) return;
    // A panel or popup that opened over the board while the finger was down (the back key opens
    // one without touching the screen) takes the release: the cards go back, nothing plays.
    SolitaireGameplayController* board = Board();
    if (board && board->host().OverlapPlayingCount() > 0) {
        // A touch on the stock has no tiles, so in that case nothing has to be sent back.
        std::vector<Tile*> tiles = Live(touch->tiles);
        if (!tiles.empty() && board->anim) board->anim->MoveDragFail(tiles);
        Highlight(touch->tiles, false);
        return;
    }
    const Vector3 point = ToWorld(screen);
    if (touch->State == TouchState::Holder) EndStock(*touch, point);
    else EndTiles(*touch, point);
    Highlight(touch->tiles, false);
}

// Decides on release whether a touch on the stock was a draw or an abandoned slide.
void SolitaireGameplayTouchController::EndStock(TouchData& touch, Vector3 point) {
    SolitaireGameplayController* board = Board();
    if (!board || !board->Data) return;
    const Vector3 world = point - touch.TouchStart;
    const Vector2 local = transform().InverseTransformVector({world.x, world.y, 0.0f}).xy();
    const float length = local.Magnitude();
    const float threshold = board->Holder && board->Holder->ReverseHolder ? board->Holder->ReverseHolder->DragThreshold : 20.0f;
    // Signed angle of the move against straight left, in -180..180.
    const float angle = std::atan2(-local.y, -local.x) * engine::kRad2Deg;
    const bool slow = engine::Time::time() - touch.TouchStartTime > kStockQuickTap;
    // Cancels only a slide that is past the threshold and slow, and also either too long or off
    // direction. Sliding 100 left and 10 up in half a second is about 6 degrees off and still
    // draws; 100 to the right is 180 degrees off and does not.
    if (length > threshold && slow && (length > kStockSweepLength || std::fabs(angle) > kStockSweepAngle)) {
        touch.State = TouchState::None;
        return;
    }
    // A tap draws by the current setting, not by the count stored with the game.
    SolitaireHolderInfo& stock = board->Data->Holder.Stock();
    // Has to be read before MoveCard changes the index, because it selects between turning the
    // waste back and showing new cards.
    const bool fullyTurned = stock.RHolderIndex == stock.Count() - 1;
    SolitairePlayingData::MoveInfo draw = board->Data->Holder.GetReverseMove(board->host().Is1Card() ? 1 : 3);
    board->MoveCard(draw);
    if (!board->anim) return;
    if (fullyTurned) board->anim->ReverseWithdrawal();
    else board->anim->ReverseNewCard(draw);
}

// Plays the held cards by their first one: its legal moves decide where the whole group may go.
void SolitaireGameplayTouchController::EndTiles(TouchData& touch, Vector3 point) {
    SolitaireGameplayController* board = Board();
    std::vector<Tile*> tiles = Live(touch.tiles);
    if (!board || !board->Data || tiles.empty() || !tiles.front()->info) return;
    Tile* lead = tiles.front();
    // Measured once more at the release point, which may lie past the threshold without a drag
    // report before it.
    if (board->CardController && LocalLength(point - touch.TouchStart) > board->CardController->DragThreshold)
        touch.TileDragging = true;
    std::vector<SolitairePlayingData::MoveInfo> moves = board->Data->GetAllCorrectMove(*lead->info);
    SolitaireGameplayMoveAnimationFunction* anim = board->anim.Get();

    if (touch.TileDragging) {
        // The legal target whose anchor lies nearest the dropped card, within one card size.
        const SolitaireGameplayHolderController* views = board->Holder.Get();
        const SolitairePlayingData::MoveInfo* chosen = nullptr;
        float best = 0.0f;
        const Vector3 at = lead->transform().position();
        for (const auto& move : moves) {
            const engine::Transform* anchor = nullptr;
            if (move.To->type == Kind::Result) {
                // The anchor is the foundation's own place, the top card of an occupied column, or
                // the column itself when it is empty. A target without an anchor is passed over.
                if (auto* f = views && views->ResultHolders ? ViewAt(views->ResultHolders->Tiles, move.To->Index) : nullptr)
                    anchor = &f->transform();
            } else if (move.To->type == Kind::Play) {
                if (move.To->Top()) {
                    if (Tile* top = board->CardController ? board->CardController->TileOf(move.To->Top()) : nullptr)
                        anchor = &top->transform();
                } else if (auto* c = views && views->PlayHolders ? ViewAt(views->PlayHolders->Tiles, move.To->Index) : nullptr) {
                    anchor = &c->transform();
                }
            }
            // Measured from the card's position, not from the finger, so where it was gripped does
            // not matter.
            if (!anchor || !isTouchedX2(*anchor, at)) continue;
            const float d = Vector2::Distance(anchor->position().xy(), at.xy());
            // On equal distance the move listed earlier is kept.
            if (!chosen || d < best) {
                chosen = &move;
                best = d;
            }
        }
        if (chosen) {
            // A copy, because MoveCard writes score and streak into the move it is given.
            SolitairePlayingData::MoveInfo move = *chosen;
            board->MoveCard(move);
            if (anim) anim->MoveDragSuccess(move);
        } else if (anim) {
            // No legal target was near enough, so the cards go back and the model stays untouched.
            anim->MoveDragFail(tiles);
        }
        return;
    }

    // A tap: the first legal move, unless there is none or it would lift a lone Ace off its foundation.
    const bool refused = moves.empty() || (moves.front().From->type == Kind::Result && moves.front().From->Count() < 2);
    // A refused tap blinks the cards and plays the error sound without calling MoveCard.
    if (refused) {
        if (anim) anim->BlinkTapFail(tiles);
        if (Sounds* sounds = Sounds::Instance()) Sounds::Play(sounds->Card_Wrong);
        return;
    }
    // The order in which GetAllCorrectMove lists the moves decides where a tapped card goes.
    SolitairePlayingData::MoveInfo move = moves.front();
    board->MoveCard(move);
    if (anim) anim->MoveTap(move);
}
