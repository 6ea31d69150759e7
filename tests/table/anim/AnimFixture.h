#pragma once
// A board cloned from the real template with its real animations, a main camera so touches can
// be injected at card positions, and helpers that run the clock in fine steps while watching.

#include <functional>
#include <string_view>

#include "engine/core/Math.h"
#include "table/views/SolitaireGameplayCardTileController.h"
#include "table/views/SolitaireGameplayMoveAnimationFunction.h"
#include "tests/table/board/BoardFixture.h"

namespace anim_test {

using Tile = SolitaireGameplayCardTileController;

constexpr float kFine = 1.0f / 240.0f;

class AnimFixture : public board_test::BoardFixture {
protected:
    void SetUp() override;

    // A new deal laid out by `position`, the deal run out and the board at rest.
    SolitaireGameplayController* Laid(std::string_view position, int draw = 1);
    // Runs fine frames for `seconds`, calling `watch` after each with the time since the start.
    void Run(float seconds, const std::function<void(float)>& watch = {});
    // Runs until the board is at rest (at most `limit` seconds); the time it took.
    float Settle(float limit = 5.0f);

    Tile* TileOf(std::string_view code);
    engine::Vector2 ScreenOf(engine::Vector3 world) const;
    // Mouse presses, moves and releases take a frame each.
    void Press(engine::Vector3 world);
    void MoveTo(engine::Vector3 world);
    void Release(engine::Vector3 world);
    void Tap(engine::Vector3 world);
    // Ghost cards of a hint on show (the card controller's children that are not tiles).
    int Ghosts();
    SolitaireGameplayMoveAnimationFunction& anim() { return *board->anim; }

    engine::Vector3 StockPosition();
    engine::Vector3 WastePosition(int slot);
};

} // namespace anim_test
