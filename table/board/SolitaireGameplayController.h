#pragma once
// The board of one game: it owns the game (SolitairePlayingData), ties the model piles to the
// pile views and the cards to the card tiles, performs every move, undo, reshuffle, hint and
// auto-complete step, scores moves with the combo streak and the letters C, O, M, B, O, runs the
// play clock and starts the win sequence. It tells the rest of the game what happens through
// seven events.
//
// Road of a move: a caller (touch, auto-complete) builds a MoveInfo and calls MoveCard, which
// changes the model and raises the events; the caller then asks `anim` to bring the tiles to
// where the model now puts them.
//
// The fields its views read (the game, the pile views and card tiles, the fan spacing, the pick
// order, the hand side, the host) are those of its BoardContext.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "table/model/SolitaireCardInfo.h"
#include "table/model/SolitairePlayingData.h"
#include "table/model/SolitairePlayingSaveData.h"
#include "table/views/BoardContext.h"
#include "toolkit/base/Singleton.h"
#include "toolkit/base/TweenActionS.h"

class SolitaireGameplayMoveAnimationFunction;
class SolitaireGameplayTouchController;

class SolitaireGameplayController
    : public engine::Cloneable<SolitaireGameplayController, Singleton<SolitaireGameplayController>>,
      public BoardContext {
public:
    using MoveInfo = SolitairePlayingData::MoveInfo;

    // An event carrying one move. Listeners may change the move's numbers (the board's scoring
    // writes them on move start). A copy starts without listeners, so a board cloned from the
    // template hears nothing the template's listeners were bound to.
    class MoveEvent {
    public:
        using Listener = std::function<void(MoveInfo&)>;
        MoveEvent() = default;
        MoveEvent(const MoveEvent&) {}
        MoveEvent& operator=(const MoveEvent&) = delete;
        void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
        void RemoveAllListeners() { listeners_.clear(); }
        void Invoke(MoveInfo& move);

    private:
        std::vector<Listener> listeners_;
    };

    class Event {
    public:
        using Listener = std::function<void()>;
        Event() = default;
        Event(const Event&) {}
        Event& operator=(const Event&) = delete;
        void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
        void RemoveAllListeners() { listeners_.clear(); }
        void Invoke();

    private:
        std::vector<Listener> listeners_;
    };

    // --- Scene data ---
    engine::Vector2 TileSize{136.0f, 190.0f};      // a card
    engine::Vector2 TileTouchSize{160.0f, 214.0f}; // the area a touch may miss a card by
    engine::Ref<SolitaireGameplayTouchController> touchController;
    std::vector<engine::Ref<engine::Transform>> HoldersAnimTransform; // win cascade anchors
    std::vector<engine::Ref<engine::SpriteRenderer>> MaskSpriteImages; // faded out at the win
    engine::Ref<engine::Transform> ClampTableu;
    engine::Ref<SolitaireGameplayMoveAnimationFunction> anim;
    engine::Ref<engine::ui::Text> HintBlink;

    // --- Events ---
    Event OnCardStatusChanged;
    MoveEvent OnCardMoveStart;
    MoveEvent OnCardMoved;
    MoveEvent OnCardUndoStart;
    MoveEvent OnCardUndo;
    Event OnCardShuffled;
    Event OnSolitaireCompleted;

    // --- State ---
    int BlockTouch = 0;        // touch refuses new touches while above 0
    bool Playing = false;      // the clock runs
    bool Completed = false;    // the game is won
    bool ComboCount = true;    // moves feed the streak
    bool AutoplayRunning = false;
    engine::Ref<TweenActionS> HintAction;
    bool isHintViewing = false;
    engine::Ref<TweenActionS> HideMaskAction;
    std::function<void()> OnFinishAction; // run by the screen's win-skip

    // Cards moved by the last reshuffle; the screen plays one to four shuffle sounds by it.
    static int shuffleCardsAvailable;
    // Suit of each foundation, set at every win; the win cascade places its cards by it.
    static std::array<SolitaireCardInfo::Type, 4> CardTypes;

    // Takes the game to play, as SolitairePlayingData::FromSaveData has built and checked it from
    // a saved-game record (a new deal is a record without moves), and makes its card tiles.
    // Called once, right after cloning.
    void Init(std::unique_ptr<SolitairePlayingData> game);
    // Shows the tableau; deals a game without moves, snaps a resumed one.
    void Distribute();

    // Performs a legal move with its events; ignores an illegal one and any move once the game
    // is complete. Returns whether the move was made (the caller animates either way).
    bool MoveCard(MoveInfo& move);
    bool Undo();
    bool Shuffle();
    bool Hint();
    // Plays the game out, one move every 0.15 s; then runs `onFinish` and the screen's ResetUI.
    void Autoplay(std::function<void()> onFinish);
    void StopHint() override;

    // The hint moves, or none.
    std::optional<std::vector<MoveInfo>> GetHintInfo() const;
    // The next auto-complete move, or none.
    std::optional<MoveInfo> GetFirstHintInfo() const;
    // True while any card tile has a running tween.
    bool isInBusy() const;

    // Mirrors the layout for the hand side.
    void RightHand(bool right);
    // Snaps every card to where the model puts it.
    void UpdateView() override;
    void HideAllMask();
    // The win sequence; `onFinish` runs when the cascade ends or is skipped.
    void AnimateFinish(std::function<void()> onFinish);
    static void FlipPosition(engine::Transform& t);
    void AttachStar(const MoveInfo& move);
    void ClearAllStar();

    void Update() override;

private:
    void ScoreMove(MoveInfo& move);
    void RestoreNumbers();
    engine::Routine AutoplaySteps(std::function<void()> onFinish);
    engine::Routine RestoreMusic();
};
