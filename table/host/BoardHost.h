#pragma once
// What the board needs of the screen around it: three calls on the gameplay screen, the screen
// state it reads, the stored settings and the themes in use. The screens implement it; the scene
// builder hands it to the board template (every board cloned from it keeps it), to the effect
// manager and to the background view. Without a host the table runs on the defaults below: no
// screen, right hand, one card a draw, music on, the first themes.

#include <cstdint>
#include <memory>

namespace engine {
class GameObject;
}
class BoardContext;

class BoardHost {
public:
    virtual ~BoardHost() = default;

    // --- Calls on the gameplay screen ---
    // Locks (false) or unlocks (true) the screen's buttons; nothing while auto-complete runs.
    virtual void SetButtonInteract(bool /*b*/) {}
    // SetButtonInteract(b), then the screen's own refresh; called when auto-complete has ended.
    virtual void ResetUI(bool /*b*/) {}
    // Shows the score; called after every move.
    virtual void UpdateScore(long /*score*/) {}

    // --- Screen state ---
    // Panels open over the board; the play clock runs only while this is 0 or below.
    virtual int32_t OverlapPlayingCount() const { return 0; }
    // True while the screen's buttons are locked; touch takes no new touch then.
    virtual bool isHasAnim() const { return false; }
    // The board template; the reshuffle gathers the cards at its stock.
    virtual BoardContext* SolitairePrefab() const { return nullptr; }
    // The win-skip button, shown while the win cascade runs.
    virtual engine::GameObject* StopEffectWinButtonObject() const { return nullptr; }
    // The screen's canvas.
    virtual engine::GameObject* CanvasUI() const { return nullptr; }

    // --- Stored settings ---
    // The hand side the board is laid out for and the waste fans by (the hand button's setting).
    virtual bool IsRightHand() const { return true; }
    // The same stored hand side as the settings read it; the win cascades aim by it.
    virtual bool SettingsIsRightHand() const { return true; }
    // A stock tap draws one card when true, else three.
    virtual bool Is1Card() const { return true; }
    virtual bool MusicIsOn() const { return true; }

    // --- Themes in use (indices into the sprite catalogue) ---
    virtual int32_t InUseCardFace() const { return 0; }
    virtual int32_t InUseCardback() const { return 0; }
    virtual int32_t InUseBackground() const { return 0; }

    // `host`, or the defaults when there is none.
    static BoardHost& Of(const std::shared_ptr<BoardHost>& host) {
        static BoardHost defaults;
        return host ? *host : defaults;
    }
};
