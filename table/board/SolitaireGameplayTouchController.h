#pragma once
// Turns touches on the board into moves. One touch at a time may hold cards: it picks the card
// under the finger with every card above it, the cards follow the finger, and on release the
// touch makes a tap move, a drop move or a stock draw through the board, then starts the
// matching animation.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "toolkit/base/MultipleTouchBehaviour.h"

class SolitaireGameplayCardTileController;
class SolitaireGameplayController;

class SolitaireGameplayTouchController
    : public engine::Cloneable<SolitaireGameplayTouchController, MultipleTouchBehaviour> {
public:
    enum class TouchState { None = 0, Tile = 1, Holder = 2 };

    // Declared for the scene data; nothing reads it.
    struct TileTouchData {
        engine::Ref<engine::Transform> transform;
    };

    // What one touch holds, from its start to its end.
    struct TouchData {
        TouchState State = TouchState::None;
        std::vector<engine::Ref<SolitaireGameplayCardTileController>> tiles; // lead card first
        engine::Vector3 TouchStart;  // world
        float TouchStartTime = 0.0f; // game time, seconds
        std::vector<engine::Vector3> offsets; // of each tile from TouchStart
        bool TileDragging = false;
    };

    // The touch that holds the board, or none.
    std::shared_ptr<TouchData> Touching;

    void Start() override;
    // Frees the board and binds the per-touch handlers; the screen calls it again when the draw
    // setting changes.
    void InitData();

    // Hit tests against the board's card size (in this component's scale): within half a card,
    // within a whole card, within half the touch area.
    bool isTouched(const engine::Transform& t, engine::Vector3 point) const;
    bool isTouchedX2(const engine::Transform& t, engine::Vector3 point) const;
    bool isTouchExtended(const engine::Transform& t, engine::Vector3 point) const;

private:
    SolitaireGameplayController* Board();
    engine::Vector2 WorldSize(engine::Vector2 size) const;
    static bool Within(const engine::Transform& t, engine::Vector3 point, engine::Vector2 half);
    engine::Vector3 ToWorld(engine::Vector2 screen) const;
    float LocalLength(engine::Vector3 worldDelta) const;
    bool Refuses();

    void OnStart(const std::shared_ptr<TouchData>& touch, engine::Vector2 screen);
    void OnDrag(const std::shared_ptr<TouchData>& touch, engine::Vector2 screen);
    void OnEnd(const std::shared_ptr<TouchData>& touch, engine::Vector2 screen);
    void EndStock(TouchData& touch, engine::Vector3 point);
    void EndTiles(TouchData& touch, engine::Vector3 point);

    engine::Ref<SolitaireGameplayController> board_;
};
