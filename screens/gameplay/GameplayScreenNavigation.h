#pragma once
// The gameplay screen's side of the screens' navigation: what level selection, the settings and
// the popups ask of the gameplay screen driver. A driver that is gone reads as no screen.

#include <memory>

#include "engine/core/Ref.h"
#include "screens/common/ScreenNavigation.h"

class GameplaySceneController;

class GameplayScreenNavigation final : public GameplayNavigation {
public:
    explicit GameplayScreenNavigation(GameplaySceneController* screen);
    // The driver of the instance registry as a navigation; none without one. The gameplay
    // screen's own panels hold the play clock through it.
    static std::shared_ptr<GameplayNavigation> Registered();

    void PlayStage(int level) override;
    void StartOrAsk(GameMode mode, int level, std::function<void()> start) override;
    void NewGameplayButton() override;
    void LeaveResult() override;
    void LeaveLevelSelection() override;
    bool Undo() override;
    void AutoPlay() override;

    void SetModeCaption(const std::string& caption) override;
    SolitaireGameplayController* Board() const override;
    void AddOverlap(int delta) override;

private:
    engine::Ref<GameplaySceneController> screen_;
};
