#pragma once
// The board's host in the game: forwards the board's calls to the gameplay screen driver and
// reads the screen state, the stored settings and the profile's themes from the classes that own
// them (GameplaySceneController, GameSettingsManager, HandButtonController, UserProfile). A
// screen that is gone reads as no screen.

#include "engine/core/Ref.h"
#include "table/host/BoardHost.h"

class GameplaySceneController;

class GameplayBoardHost final : public BoardHost {
public:
    explicit GameplayBoardHost(GameplaySceneController* screen);

    void SetButtonInteract(bool b) override;
    void ResetUI(bool b) override;
    void UpdateScore(long score) override;

    int32_t OverlapPlayingCount() const override;
    bool isHasAnim() const override;
    BoardContext* SolitairePrefab() const override;
    engine::GameObject* StopEffectWinButtonObject() const override;
    engine::GameObject* CanvasUI() const override;

    bool IsRightHand() const override;
    bool SettingsIsRightHand() const override;
    bool Is1Card() const override;
    bool MusicIsOn() const override;

    int32_t InUseCardFace() const override;
    int32_t InUseCardback() const override;
    int32_t InUseBackground() const override;

private:
    engine::Ref<GameplaySceneController> screen_;
};
