#pragma once
// The hint button, also the game's loss detector: a game that can finish itself is auto-completed
// at no cost, without reading the count (so offline too); a game without a hint move opens the
// lose popup (no hint spent); otherwise the hint shows and one hint is spent.

#include "screens/gameplay/GameplayCountButtonController.h"

class GameplayHintButtonController
    : public engine::Cloneable<GameplayHintButtonController, GameplayCountButtonController> {
public:
    void Awake() override;
    void HintAction(const UserInfo& userInfo);

protected:
    int Count(const UserInfo& record) const override { return record.hint; }
    std::string NoneLeftText() const override;
    bool Use(const UserInfo& record) override;
    // A game that can finish itself is auto-completed at once: it spends no hint, so it never
    // waits for the count.
    bool UseWithoutCount() override;
    engine::Task<Solitaire::Scripts::User_Profile::StepResult> Spend() override { return userData.SpendHint(); }
};
