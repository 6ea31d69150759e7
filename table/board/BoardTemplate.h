#pragma once
// The board template every game's board is cloned from: its objects, views and geometry. Its
// pictures (pile markers, the held-card outline) are handed in; the card faces come from the
// sprite catalogue. Geometry in reference pixels (world units), origin at the screen centre, y up;
// a portrait 1080x1920 screen.

#include <memory>

#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

class SolitaireGameplayController;

// Board geometry: seven columns of 136x190 cards, 12 apart, centred.
struct BoardLayout {
    static constexpr float kCardWidth = 136.0f;
    static constexpr float kCardHeight = 190.0f;
    static constexpr float kColumnPitch = 136.0f + 12.0f;
    static constexpr float kTopRowY = 645.0f;   // centre of the stock and foundations
    static constexpr float kTableauY = 431.0f;  // centre of each column's first card
    static constexpr float kFanFaceDown = 30.0f;
    static constexpr float kFanFaceUp = 58.0f;
    static constexpr float kWasteStep = 48.0f;  // the three waste slots, top nearest the stock
    static constexpr int kCardOrder = 100;      // pile LayerOrder
    static constexpr int kPickOrder = 400;      // held and flying cards

    static float ColumnX(int column) { return (static_cast<float>(column) - 3.0f) * kColumnPitch; }
};

// The table sprites the template draws besides the cards (none: nothing drawn there).
struct BoardSprites {
    std::shared_ptr<const engine::Sprite> outline;     // empty pile
    std::shared_ptr<const engine::Sprite> stock;       // stock placeholder
    std::shared_ptr<const engine::Sprite> foundation;  // empty foundation, any suit
    std::shared_ptr<const engine::Sprite> highlight;   // held card outline
    std::shared_ptr<const engine::Sprite> star;        // the gold mark's timer star (BuildStarMark)
};

// Builds the board template (inactive) under `parent`. Right-hand layout: stock at the right,
// waste to its left, foundations on the left; the board mirrors itself for the left hand.
SolitaireGameplayController* BuildBoardTemplate(engine::Transform* parent, const BoardSprites& sprites);
