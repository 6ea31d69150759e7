/*
 * Works out from the model which side a card shows, where it rests and in which layer it draws,
 * and puts the results on its sprites. The card's pile and index are read anew on each call, so a
 * query made after a model move already answers for the new pile; the move animations rely on this
 * for their targets. Without a board or a pile, the position falls back to a default vector and
 * the layer to the one last set.
 */
#include "table/views/SolitaireGameplayCardTileController.h"

#include <algorithm>
#include <cstdlib>

#include "table/host/AllCardAndBg.h"
#include "table/model/SolitaireCardInfo.h"
#include "table/views/BoardContext.h"
#include "table/views/SolitaireGameplayCardController.h"
#include "table/views/SolitaireGameplayHolderController.h"
#include "table/views/SolitaireGameplayPlayHolderController.h"
#include "table/views/SolitaireGameplayResultHolderController.h"
#include "table/views/SolitaireGameplayReverseHolderController.h"

using Kind = SolitaireHolderInfo::Type;

namespace {
// The pile view at a model pile's index, or null when the scene data has no such view.
template <class View>
View* ViewAt(const std::vector<engine::Ref<View>>& views, int index) {
    return index >= 0 && index < static_cast<int>(views.size()) ? views[static_cast<size_t>(index)].Get() : nullptr;
}
} // namespace

void SolitaireGameplayCardTileController::Start() {
    UpdateCardface();
    UpdateCardback();
    for (const auto& r : ViewImages())
        if (r) r->sortingLayerName = ViewLayerName;
}

const std::vector<engine::Ref<engine::SpriteRenderer>>& SolitaireGameplayCardTileController::ViewImages() {
    // The flag, not an empty list, marks the search as done, so a tile without renderers is
    // searched just once. Renderers added under the tile later are missed by SetLayer.
    if (!viewImagesGathered_) {
        viewImagesGathered_ = true;
        viewImages_.clear();
        for (auto* r : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
            viewImages_.emplace_back(r);
    }
    return viewImages_;
}

void SolitaireGameplayCardTileController::SetVisible(bool visible) {
    VisibleState wanted = visible ? VisibleState::Show : VisibleState::Hide;
    // visibleState starts as Hide, so a first SetVisible(false) returns here and leaves both roots
    // as the template has them.
    if (visibleState == wanted) return;
    if (ShowTransform) ShowTransform->SetActive(visible);
    if (HideTransform) HideTransform->SetActive(!visible);
    visibleState = wanted;
}

void SolitaireGameplayCardTileController::SetLayer(int order) {
    OrderInLayer = order;
    for (const auto& r : ViewImages())
        if (r) r->sortingOrder = order;
}

void SolitaireGameplayCardTileController::SetHighlight(bool on) {
    if (Highlight) Highlight->SetActive(on);
}

bool SolitaireGameplayCardTileController::isVisible() const {
    if (!info) return false;
    const SolitaireHolderInfo* pile = info->Holder;
    if (pile && pile->type == Kind::Reverse) return info->GetHolderIndex() <= pile->RHolderIndex;
    return info->InUse;
}

engine::Vector3 SolitaireGameplayCardTileController::GetStaticPosition() {
    BoardContext* board = main();
    const SolitaireHolderInfo* pile = info ? info->Holder : nullptr;
    if (!board || !board->Holder || !pile) return {};
    SolitaireGameplayHolderController& views = *board->Holder;
    int index = info->GetHolderIndex();
    switch (pile->type) {
    case Kind::Play: {
        auto* column = views.PlayHolders ? ViewAt(views.PlayHolders->Tiles, pile->Index) : nullptr;
        return column ? column->GetWorldPosition(index) : engine::Vector3{};
    }
    case Kind::Result: {
        auto* foundation = views.ResultHolders ? ViewAt(views.ResultHolders->Tiles, pile->Index) : nullptr;
        return foundation ? foundation->GetWorldPosition(index) : engine::Vector3{};
    }
    case Kind::Reverse: {
        SolitaireGameplayReverseHolderController* stock = views.ReverseHolder.Get();
        if (!stock) return {};
        int n = static_cast<int>(stock->DistributePositions.size());
        if (index > pile->RHolderIndex || n == 0) return stock->transform().position();
        // d counts back from the newest waste card. With n = 3, d = 0, 1, 2 gives slots 2, 1, 0 on
        // a right-hand board and 0, 1, 2 on a left-hand one. Older cards share the end slot
        // through the clamp: d = 5 gives 3 - 1 - 5 = -3, so slot 0, or abs(3 - 3 - 5) = 5, so slot
        // 2.
        int d = pile->RHolderIndex - index;
        int slot = host().IsRightHand() ? n - 1 - d : std::abs(n - 3 - d);
        slot = std::clamp(slot, 0, n - 1);
        const auto& t = stock->DistributePositions[static_cast<size_t>(slot)];
        return t ? t->position() : stock->transform().position();
    }
    }
    return {};
}

int SolitaireGameplayCardTileController::GetStaticLayerOrder() {
    BoardContext* board = main();
    const SolitaireHolderInfo* pile = info ? info->Holder : nullptr;
    if (!board || !board->Holder || !pile) return OrderInLayer;
    SolitaireGameplayHolderController& views = *board->Holder;
    int index = info->GetHolderIndex();
    switch (pile->type) {
    case Kind::Play:
        if (views.PlayHolders)
            if (auto* c = ViewAt(views.PlayHolders->Tiles, pile->Index)) return c->LayerOrder + index;
        break;
    case Kind::Result:
        if (views.ResultHolders)
            if (auto* f = ViewAt(views.ResultHolders->Tiles, pile->Index)) return f->LayerOrder + index;
        break;
    case Kind::Reverse:
        // Waste cards stack upwards and face-down cards downwards, so the face-down card next to
        // the waste lies on top of its pile. With LayerOrder 100 and RHolderIndex 4, index 4 draws
        // at 104, index 5 at 95 and index 6 at 94.
        if (auto* s = views.ReverseHolder.Get()) return index <= pile->RHolderIndex ? s->LayerOrder + index : s->LayerOrder - index;
        break;
    }
    return OrderInLayer;
}

void SolitaireGameplayCardTileController::ClearActions() {
    // A group glide is listed in the tile of each card it carries, so clearing one tile stops the
    // flight for the whole group. Entries whose tween is already gone read as null and are
    // skipped.
    for (size_t i = actions.size(); i-- > 0;)
        if (TweenActionS* tween = actions[i].Get()) engine::Destroy(tween);
    actions.clear();
}

std::vector<SolitaireGameplayCardTileController*> SolitaireGameplayCardTileController::GetPickCards(int offset) {
    std::vector<SolitaireGameplayCardTileController*> out;
    BoardContext* board = main();
    if (!info || !info->Holder || !board || !board->CardController) return out;
    const auto& tiles = board->CardController->Cards;
    for (SolitaireCardInfo* card : info->Holder->GetPlayableCardAll(offset)) {
        // A negative Index becomes a huge size_t and fails the bound check just like one past the
        // end.
        auto i = static_cast<size_t>(card->Index);
        if (i < tiles.size() && tiles[i]) out.push_back(tiles[i].Get());
    }
    return out;
}

SolitaireHolderInfo::Type SolitaireGameplayCardTileController::GetHolderType() const {
    return info && info->Holder ? info->Holder->type : Kind::Play;
}

void SolitaireGameplayCardTileController::UpdateCardface() {
    AllCardAndBg* catalogue = AllCardAndBg::Instance();
    if (!catalogue || !info || !Image) return;
    int faceSet = host().InUseCardFace();
    int value = info->ValueNumber();
    int suit = info->TypeNumber();
    // Values below 10 take a number sprite, higher ones a picture counted from 0: value 9 is
    // number 9, value 12 is picture 2.
    Image->sprite = value >= 10 ? catalogue->CardPictureInPack(faceSet, suit, value - 10)
                                : catalogue->CardNumberInPack(faceSet, suit, value);
}

void SolitaireGameplayCardTileController::UpdateCardback() {
    AllCardAndBg* catalogue = AllCardAndBg::Instance();
    if (!catalogue || !HideImage) return;
    HideImage->sprite = catalogue->GetCardBack(host().InUseCardback());
}
