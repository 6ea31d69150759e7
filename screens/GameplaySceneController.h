#pragma once
// The gameplay screen driver, as far as the board uses it: the flags it reads, the board
// template and the board on screen, and the three calls the board makes. The rest of the
// screen (starting, resuming and ending games) comes with the gameplay screen.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class SolitaireGameplayController;

class GameplaySceneController : public engine::Cloneable<GameplaySceneController> {
public:
    // Panels open over the board; the play clock runs only while this is 0 or below.
    int32_t OverlapPlayingCount = 0;
    // Set while SetButtonInteract(false) has locked the buttons; touch takes no new touch then.
    static bool isHasAnim;

    // Scene data.
    engine::Ref<SolitaireGameplayController> SolitairePrefab; // the board template
    engine::Ref<engine::GameObject> StopEffectWinButtonObject; // the win-skip button
    engine::Ref<engine::GameObject> CanvasUI;
    engine::Ref<engine::ui::Button> NewGameButtonObject;
    engine::Ref<engine::ui::Button> HintButtonObject;
    engine::Ref<engine::ui::Button> UndoButtonObject;
    engine::Ref<engine::ui::Button> SettingButtonObject;
    engine::Ref<engine::ui::Button> BackButtonObject;
    engine::Ref<engine::ui::Text> txtScore;

    // The board on screen, none before the first game.
    engine::Ref<SolitaireGameplayController> SolitaireGameplay;

    // Registers the driver in the instance registry.
    void Awake() override;

    // Locks (false) or unlocks (true) the screen's buttons; does nothing while the board on screen
    // runs auto-complete. Undo unlocks only when the game has a move to take back.
    void SetButtonInteract(bool isInteract);
    void ResetUI(bool isInteract);
    void UpdateScore(long score);

    // Called by the boot loading screen and the auto-complete offer; the gameplay screen fills
    // them in (its start step, at most once; the board's auto-complete).
    void StartGame();
    void AutoPlay();
};
