#pragma once
// What the board's child views read of their board and the two calls they make on it: the game,
// the pile views, the card tiles, the fan spacing, the pick order, the hand side and the host,
// then UpdateView and StopHint. The board derives from it and fills it, so the views find their
// board as a BoardContext and never include the board.

#include <memory>

#include "engine/core/Ref.h"
#include "table/host/BoardHost.h"
#include "table/model/SolitairePlayingData.h"

class SolitaireGameplayCardController;
class SolitaireGameplayHolderController;

class BoardContext {
public:
    // Owns the game; a board cloned from the template starts without one.
    class OwnedGame {
    public:
        OwnedGame() = default;
        OwnedGame(const OwnedGame&) {}
        OwnedGame& operator=(const OwnedGame&) = delete;
        OwnedGame& operator=(std::unique_ptr<SolitairePlayingData> game) {
            game_ = std::move(game);
            return *this;
        }
        SolitairePlayingData* get() const { return game_.get(); }
        SolitairePlayingData* operator->() const { return game_.get(); }
        SolitairePlayingData& operator*() const { return *game_; }
        explicit operator bool() const { return game_ != nullptr; }

    private:
        std::unique_ptr<SolitairePlayingData> game_;
    };

    // --- Scene data ---
    float TileHideDistance = 30.0f; // fan below a face-down card
    float TileDistance = 58.0f;     // fan below a face-up card
    int PickLayerOrder = 400;       // sorting order of held and flying cards
    engine::Ref<SolitaireGameplayHolderController> Holder;
    engine::Ref<SolitaireGameplayCardController> CardController;
    // The screen around the board, handed to the template by the scene builder; clones keep it.
    std::shared_ptr<BoardHost> Host;

    // --- State ---
    OwnedGame Data;
    bool isRightHand = true; // the layout's hand side

    // Snaps every card to where the model puts it.
    virtual void UpdateView() = 0;
    // Ends the hint on show.
    virtual void StopHint() = 0;

    // The host, or the defaults when the board has none.
    BoardHost& host() const { return BoardHost::Of(Host); }

protected:
    BoardContext() = default;
    BoardContext(const BoardContext&) = default;
    BoardContext& operator=(const BoardContext&) = delete;
    virtual ~BoardContext() = default;
};
