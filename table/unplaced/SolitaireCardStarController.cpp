/*
 * Keeps a timer star in step with the score mark of one tile's card. The tile is bound by
 * Instantiate, or by Awake when Card is still empty. From then on Update reads the mark anew each
 * frame to set position, fill and sorting, and destroys the star once no mark can be reached.
 */
#include "table/unplaced/SolitaireCardStarController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "table/model/SolitaireAttachScore.h"
#include "table/model/SolitaireCardInfo.h"
#include "table/views/BoardContext.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayCardTileController.h"

namespace {

// A new game replaces the tiles and frees the old cards at once, while the old tiles linger until
// the frame ends: a tile its board no longer holds must not be asked for its card.
bool IsCurrent(SolitaireGameplayCardTileController& tile) {
    // With no board or card controller there is no list to check against, so the tile counts as
    // current.
    BoardContext* board = tile.main();
    if (!board || !board->CardController) return true;
    for (const auto& t : board->CardController->Cards)
        if (t.Get() == &tile) return true;
    return false;
}

}  // namespace

SolitaireCardStarController* SolitaireCardStarController::Instantiate(const engine::GameObject& templ,
                                                                      SolitaireGameplayCardTileController& tile) {
    engine::GameObject* clone = engine::Instantiate(templ, &tile.transform());
    auto* star = clone ? clone->GetComponent<SolitaireCardStarController>() : nullptr;
    if (!star) {
        engine::Log::Warning("star mark template has no SolitaireCardStarController");
        if (clone) engine::Destroy(clone);
        return nullptr;
    }
    star->CardImage = tile.gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    // Bound before activation, so an Awake that runs on activation finds Card set and leaves the
    // binding alone.
    star->Card = &tile;
    clone->SetActive(true);
    return star;
}

void SolitaireCardStarController::Awake() {
    if (Card) return;
    Card = GetComponentInParent<SolitaireGameplayCardTileController>();
    if (Card) CardImage = Card->gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
}

void SolitaireCardStarController::Update() {
    SolitaireGameplayCardTileController* tile = Card.Get();
    // The order of these tests matters: IsCurrent must pass before info is followed, because a
    // replaced tile can still point to a freed card.
    const SolitaireAttachScore* mark = tile && IsCurrent(*tile) && tile->info ? tile->info->Score : nullptr;
    if (!mark) {
        engine::Destroy(&gameObject());
        return;
    }
    transform().SetPosition(tile->transform().position());
    if (image) {
        // Time counts up: 3 of 12 gives a fill of 0.75. A Duration of zero or less gives an empty
        // star instead of a division by zero.
        const float left = mark->Duration > 0.0f ? 1.0f - mark->Time / mark->Duration : 0.0f;
        image->fillAmount = std::clamp(left, 0.0f, 1.0f);
    }
    if (canvas && CardImage) {
        canvas->sortingLayerName = CardImage->sortingLayerName;
        canvas->sortingOrder = CardImage->sortingOrder + 1;
    }
}
