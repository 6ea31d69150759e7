/*
 * Holds one tile per model card and brings the tiles in line with the model. A card's Index must
 * be its tile's slot in Cards, since TileOf looks tiles up that way: GenerateCard lays the slots
 * out in CardList order, and ApplyShuffle moves tiles between them. Update drops ended actions
 * each frame, which is what lets AnyBusy turn false.
 */
#include "table/views/SolitaireGameplayCardController.h"

#include <string>
#include <utility>

#include "engine/core/Transform.h"
#include "table/model/SolitaireCardInfo.h"
#include "table/model/SolitairePlayingData.h"
#include "table/views/BoardContext.h"

namespace {
constexpr float kParkedY = 3000.0f; // far above the board: nothing shows before the deal
} // namespace

void SolitaireGameplayCardController::GenerateCard() {
    BoardContext* board = main();
    if (!CardPrefab || !board || !board->Data) return;
    // The template is switched off before cloning, so each clone gets its info and name before it
    // is activated.
    CardPrefab->gameObject().SetActive(false);
    for (auto& tile : Cards)
        if (tile) engine::Destroy(&tile->gameObject());
    const auto& list = board->Data->CardList;
    // Sized up front with empty Refs, so a failed clone leaves a gap instead of shifting later
    // tiles off their index.
    Cards.assign(list.size(), {});
    for (size_t i = 0; i < list.size(); ++i) {
        SolitaireGameplayCardTileController* tile = engine::Instantiate(*CardPrefab, &transform());
        if (!tile) continue;
        tile->info = list[i];
        tile->gameObject().name = "Card " + std::to_string(i);
        tile->gameObject().SetActive(true);
        tile->transform().localPosition = {0.0f, kParkedY, 0.0f};
        Cards[i] = tile;
    }
}

void SolitaireGameplayCardController::UpdateVisibleAll() {
    for (auto& tile : Cards)
        if (tile) tile->SetVisible(tile->isVisible());
}

void SolitaireGameplayCardController::UpdatePositionAll() {
    for (auto& tile : Cards)
        if (tile) tile->transform().SetPosition(tile->GetStaticPosition());
}

void SolitaireGameplayCardController::UpdateLayerAll() {
    BoardContext* board = main();
    if (!board || !board->Data) return;
    SolitaireHolderData& piles = board->Data->Holder;
    auto layPile = [&](const SolitaireHolderInfo& pile) {
        for (SolitaireCardInfo* card : pile.Cards)
            if (auto* tile = TileOf(card)) tile->SetLayer(tile->GetStaticLayerOrder());
    };
    for (const auto& pile : piles.ReverseHolders) layPile(pile);
    for (const auto& pile : piles.ResultHolders) layPile(pile);
    for (const auto& pile : piles.PlayHolders) layPile(pile);
}

void SolitaireGameplayCardController::UpdateActionsAll() {
    for (auto& tile : Cards) {
        if (!tile) continue;
        auto& list = tile->actions;
        // Runs backwards because erase moves later entries down: a list of 3 is visited as 2, 1,
        // 0, and no entry is skipped.
        for (size_t i = list.size(); i-- > 0;)
            if (!list[i]) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void SolitaireGameplayCardController::ApplyShuffle(const SolitaireHolderData::ShuffleInfo& info) {
    // All moving tiles are noted before any slot is written. For the switches 0 to 1 and 1 to 0,
    // writing directly would leave the first tile in both slots.
    std::vector<std::pair<int, engine::Ref<SolitaireGameplayCardTileController>>> noted;
    noted.reserve(info.Switches.size());
    int count = static_cast<int>(Cards.size());
    for (const auto& s : info.Switches) {
        // One index out of range abandons the whole shuffle while Cards is still untouched.
        if (s.FromIndex < 0 || s.FromIndex >= count || s.ToIndex < 0 || s.ToIndex >= count) return;
        noted.emplace_back(s.ToIndex, Cards[static_cast<size_t>(s.FromIndex)]);
    }
    for (auto& [to, tile] : noted) Cards[static_cast<size_t>(to)] = std::move(tile);
}

bool SolitaireGameplayCardController::AnyBusy() const {
    // Entries are counted without a look at whether they have ended, so a tile stays busy until
    // UpdateActionsAll clears them.
    for (const auto& tile : Cards)
        if (tile && !tile->actions.empty()) return true;
    return false;
}

SolitaireGameplayCardTileController* SolitaireGameplayCardController::TileOf(const SolitaireCardInfo* card) const {
    // The range test also covers the time before GenerateCard, when Cards is empty.
    if (!card || card->Index < 0 || card->Index >= static_cast<int>(Cards.size())) return nullptr;
    return Cards[static_cast<size_t>(card->Index)].Get();
}

void SolitaireGameplayCardController::Update() { UpdateActionsAll(); }
